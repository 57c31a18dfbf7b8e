#pragma once
#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "sdk/dialogs/KVFloatDialog.h"
#include "sdk/dialogs/MsgBtnData.h"

namespace engine {
class SceneObject;
}

namespace KV {

// A message box: a title, a text and a row of buttons, one per MsgBtnData. Every button runs
// its entry's callback (when set) and then closes the box.
class KVCommonMsgDialog : public KVFloatDialog {
 public:
  static constexpr const char* TemplateName = "KVCommonMsgDialog";
  static constexpr const char* CancelColor = "#A9A9A9";
  static constexpr const char* OkColor = "#51C5C1";
  // Fewer buttons than this stand wide apart; more stand close together.
  static constexpr int kWideRowLimit = 3;
  static constexpr float kWideSpacing = 50;
  static constexpr float kNarrowSpacing = 10;

  engine::Ref<engine::Text> uiTitle;
  engine::Ref<engine::Text> uiContent;
  // The template of one button (a registered template name): a face image on its root and a
  // text below it. Set instantiates it once per entry.
  std::string btnItem;
  engine::Ref<engine::HorizontalLayoutGroup> btnLayoutGroup;
  std::vector<engine::Ref<engine::Button>> buttons;
  std::vector<MsgBtnData> btnDataList;

  using KVFloatDialog::Show;
  // "Cancel" (id 1) and "Ok" (id 2).
  static KVCommonMsgDialog* Show(const std::string& title, const std::string& content, engine::Callback<> confirm,
                                 engine::Callback<> cancel, engine::SceneObject* parent);
  // "Ok" (id 1) alone.
  static KVCommonMsgDialog* Show(const std::string& title, const std::string& content, engine::Callback<> confirm,
                                 engine::SceneObject* parent);
  // Any row of buttons; none opens (a warning) when the list is empty.
  static KVCommonMsgDialog* Show(const std::string& title, const std::string& content,
                                 const std::vector<MsgBtnData>& btnDatas, engine::SceneObject* parent);

  // Fills this box: texts, and a new row of buttons in place of any earlier one.
  void Set(const std::string& title, const std::string& content, const std::vector<MsgBtnData>& btnDatas);

  static MsgBtnData OkButton(int id, engine::Callback<> confirm);
  static MsgBtnData CancelButton(int id, engine::Callback<> cancel);

 private:
  engine::Button* AddButton(const MsgBtnData& data);
  void ClearButtons();
  void OnButton(const engine::Callback<>& callback);
};

}  // namespace KV
