#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineService.h"

namespace KV {

// The message bus: listeners by message name, each name typed by its first listener (no
// arguments, one or two). A listener or a broadcast whose argument list differs from the
// name's is logged as an error and dropped; nothing throws. Listeners run in the order they
// were added; one added during a broadcast first hears the next one.
//
// The table lives in the engine context (engine.Get<Messenger>()); the static AddListener and
// Broadcast reach the current engine's. Broadcast with explicit arguments types where the
// argument is a derived class: Messenger::Broadcast<AdBase*, AdBase::AdEvent>(name, this, e).
class Messenger : public engine::EngineService {
 public:
  explicit Messenger(engine::Engine&) {}

  // The argument types are given, not deduced: AddListener<int>(name, [](int) {...}); none for
  // a message without arguments.
  template <class... A>
  static void AddListener(std::string_view name, std::type_identity_t<engine::Callback<A...>> handler);
  // Deduced from the arguments unless given; a "text" literal is a const char*, not a string.
  template <class... A>
  static void Broadcast(std::string_view name, A... args);

  template <class... A>
  void Add(std::string_view name, std::type_identity_t<engine::Callback<A...>> handler);
  template <class... A>
  void Send(std::string_view name, const A&... args);
  int ListenerCount(std::string_view name) const;

 private:
  struct ListenerBase {
    virtual ~ListenerBase() = default;
    virtual int Count() const = 0;
    std::string signature;
  };
  template <class... A>
  struct Listener : ListenerBase {
    int Count() const override { return static_cast<int>(handlers.size()); }
    std::vector<engine::Callback<A...>> handlers;
  };

  template <class... A>
  static std::string Signature();
  static std::string SignatureOf(std::initializer_list<const std::type_info*> types);
  static Messenger* Current(std::string_view name);
  static void LogAddMismatch(std::string_view name, const std::string& have, const std::string& added);
  static void LogBroadcastMismatch(std::string_view name, const std::string& have, const std::string& sent);

  std::map<std::string, std::unique_ptr<ListenerBase>, std::less<>> listeners_;
};

template <class... A>
std::string Messenger::Signature() {
  return SignatureOf({&typeid(A)...});
}

template <class... A>
void Messenger::AddListener(std::string_view name, std::type_identity_t<engine::Callback<A...>> handler) {
  if (Messenger* bus = Current(name)) bus->Add<A...>(name, std::move(handler));
}

template <class... A>
void Messenger::Broadcast(std::string_view name, A... args) {
  if (Messenger* bus = Current(name)) bus->Send<A...>(name, args...);
}

template <class... A>
void Messenger::Add(std::string_view name, std::type_identity_t<engine::Callback<A...>> handler) {
  if (!handler) return;
  auto it = listeners_.find(name);
  if (it == listeners_.end()) {
    auto listener = std::make_unique<Listener<A...>>();
    listener->signature = Signature<A...>();
    it = listeners_.emplace(std::string(name), std::move(listener)).first;
  }
  auto* typed = dynamic_cast<Listener<A...>*>(it->second.get());
  if (!typed) {
    LogAddMismatch(name, it->second->signature, Signature<A...>());
    return;
  }
  typed->handlers.push_back(std::move(handler));
}

template <class... A>
void Messenger::Send(std::string_view name, const A&... args) {
  auto it = listeners_.find(name);
  if (it == listeners_.end()) return;
  auto* typed = dynamic_cast<Listener<A...>*>(it->second.get());
  if (!typed) {
    LogBroadcastMismatch(name, it->second->signature, Signature<A...>());
    return;
  }
  // A copy: handlers may add listeners, and those wait for the next broadcast.
  const std::vector<engine::Callback<A...>> handlers = typed->handlers;
  for (const auto& handler : handlers) handler(args...);
}

}  // namespace KV
