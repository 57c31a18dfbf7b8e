#pragma once
#include <string>
#include <vector>

#include "sdk/util/Singleton.h"

namespace tess {

// The game's music and named sound effects. For now it only notes and logs which effect was
// asked for ("Speaker: PlayRemoveBlock"); the audio sources, the clips and the stored switches
// come with the sound module.
class Speaker : public KV::Singleton<Speaker> {
 public:
  void PlayClickBlock() { Note("PlayClickBlock"); }
  void PlayRotate() { Note("PlayRotate"); }
  void PlayPutOnBoard() { Note("PlayPutOnBoard"); }
  void PlayGetStar() { Note("PlayGetStar"); }
  void PlayStart() { Note("PlayStart"); }
  void PlayNewBest() { Note("PlayNewBest"); }
  void PlayRemoveBlock() { Note("PlayRemoveBlock"); }
  void PlayGameLose() { Note("PlayGameLose"); }
  void PlayNewCheckPoint() { Note("PlayNewCheckPoint"); }
  void PlayBomb() { Note("PlayBomb"); }

  // Effects asked for, oldest first.
  const std::vector<std::string>& Requested() const { return requested_; }

 private:
  void Note(const char* effect);
  std::vector<std::string> requested_;
};

}  // namespace tess
