#pragma once
#include <string>

#include "engine/base/Callback.h"
#include "engine/base/Math.h"

namespace KV {

// One button of a message box: its id (the button object's name), its word and looks, and what
// it does before the box closes.
struct MsgBtnData {
  int id = 0;
  std::string text;
  engine::Color textColor = engine::Color::White();
  engine::Color bgColor = engine::Color::Black();
  int textSize = 35;
  engine::Callback<> callback;

  // Runs `callback` when it is set.
  void SefeCallback() const {
    if (callback) callback();
  }
};

}  // namespace KV
