#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners a widget notifies (a button's click, a toggle's or slider's value change).
// AddListener answers an id for RemoveListener, since std::function cannot be compared. A listener
// added or removed while the event runs takes effect from the next Invoke: a click that closes
// its own dialog must not pull the list out from under the loop.
template <class... A>
class UIEvent {
 public:
  using Listener = std::function<void(A...)>;
  using Id = int;

  Id AddListener(Listener listener) {
    listeners_.push_back({++lastId_, std::move(listener)});
    return lastId_;
  }
  bool RemoveListener(Id id) {
    return std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; }) > 0;
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int ListenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(A... args) const {
    const std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot)
      if (e.fn) e.fn(args...);
  }

 private:
  struct Entry {
    Id id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  Id lastId_ = 0;
};

}  // namespace engine
