#pragma once
#include <string>

#include "engine/prefs/PrefsBackend.h"

namespace engine {

// The store in the browser's localStorage: the whole set of values is one JSON document under one
// key, so a commit is a single setItem, which the browser applies whole or not at all. That keeps
// the desktop store's promise that everything a move changes is stored together. A document that
// cannot be read is moved aside under a ".damaged" key and the game starts from new records; a
// full storage quota leaves the run's changes in memory (ReadOnly) until a commit fits again.
class WebPrefsBackend final : public PrefsBackend {
 public:
  explicit WebPrefsBackend(std::string storageKey);

  PrefMap Open() override;
  bool Commit(const PrefChanges& changes, const PrefMap& all) override;
  const std::string& Location() const override { return storageKey_; }
  PrefsAccess Access() const override { return access_; }

  // The document for `values`, and the values of a document (none when it is not one).
  static std::string Encode(const PrefMap& values);
  static bool Decode(const std::string& document, PrefMap* values, int* skipped);

 private:
  std::string storageKey_;
  PrefsAccess access_ = PrefsAccess::Writable;
};

}  // namespace engine
