#include "audio/speaker/Speaker.h"

#include "engine/base/Log.h"

namespace tess {

void Speaker::Note(const char* effect) {
  requested_.emplace_back(effect);
  engine::Log::Info(std::string("Speaker: ") + effect);
}

}  // namespace tess
