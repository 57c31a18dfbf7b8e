#pragma once
#include <string>
#include <vector>

namespace KV::test {

using Journal = std::vector<std::string>;

// A view of family Base (the SDK's views or the game's dialogs built on them) that notes its hooks
// in a journal as "<object name>.<hook>".
template <class Base>
class Noted : public Base {
 public:
  Journal* journal = nullptr;
  void Note(const std::string& what) {
    if (journal) journal->push_back(this->Name() + "." + what);
  }
  void BeforeShow() override { Note("BeforeShow"); }
  void AfterShow() override { Note("AfterShow"); }
  void AfterClose() override { Note("AfterClose"); }
};

}  // namespace KV::test
