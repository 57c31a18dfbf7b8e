/*
 * Builds a message box from a list of button entries. The two convenience forms of Show only
 * assemble such a list and pass it to the general form, which creates the dialog, fills it through
 * Set and then shows it. Set replaces the button row: ClearButtons removes the old one and
 * AddButton makes one object per entry, whose click leads to OnButton.
 */
#include "sdk/dialogs/KVCommonMsgDialog.h"

#include <utility>

#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "sdk/util/KVLog.h"
#include "sdk/util/UIUtils.h"

namespace KV {

MsgBtnData KVCommonMsgDialog::OkButton(int id, engine::Callback<> confirm) {
  return {.id = id, .text = "Ok", .bgColor = UIUtils::ColorWithHtmlStr(OkColor), .callback = std::move(confirm)};
}

MsgBtnData KVCommonMsgDialog::CancelButton(int id, engine::Callback<> cancel) {
  return {.id = id, .text = "Cancel", .bgColor = UIUtils::ColorWithHtmlStr(CancelColor), .callback = std::move(cancel)};
}

KVCommonMsgDialog* KVCommonMsgDialog::Show(const std::string& title, const std::string& content,
                                           engine::Callback<> confirm, engine::Callback<> cancel,
                                           engine::SceneObject* parent) {
  // List order is row order, so Cancel is added before Ok.
  return Show(title, content, {CancelButton(1, std::move(cancel)), OkButton(2, std::move(confirm))}, parent);
}

KVCommonMsgDialog* KVCommonMsgDialog::Show(const std::string& title, const std::string& content,
                                           engine::Callback<> confirm, engine::SceneObject* parent) {
  return Show(title, content, {OkButton(1, std::move(confirm))}, parent);
}

KVCommonMsgDialog* KVCommonMsgDialog::Show(const std::string& title, const std::string& content,
                                           const std::vector<MsgBtnData>& btnDatas, engine::SceneObject* parent) {
  if (btnDatas.empty()) {
    KVLog::Warning("Msg dialog btnDatas is null");
    return nullptr;
  }
  KVCommonMsgDialog* dialog = Create<KVCommonMsgDialog>(parent, TemplateName);
  if (!dialog) return nullptr;
  // Filled before it is shown, so the box has its texts and buttons when the opening begins.
  dialog->Set(title, content, btnDatas);
  dialog->Show(true);
  return dialog;
}

void KVCommonMsgDialog::Set(const std::string& title, const std::string& content,
                            const std::vector<MsgBtnData>& btnDatas) {
  btnDataList = btnDatas;
  // Runs ahead of the button row check, so the earlier buttons go even when Set stops there.
  ClearButtons();
  if (uiTitle) uiTitle->text = title;
  if (uiContent) uiContent->text = content;
  if (!btnLayoutGroup) {
    KVLog::Error("KVCommonMsgDialog: the template has no button row; the box has no buttons");
    return;
  }
  // Two buttons stand 50 apart; a third brings the spacing down to 10.
  btnLayoutGroup->spacing = btnDataList.size() < kWideRowLimit ? kWideSpacing : kNarrowSpacing;
  // An entry whose button could not be made is skipped, and the rest of the row is still built.
  for (const MsgBtnData& data : btnDataList)
    if (engine::Button* button = AddButton(data)) buttons.emplace_back(button);
  // Laid out once, after the last button is in and the spacing is set.
  btnLayoutGroup->Rebuild();
}

engine::Button* KVCommonMsgDialog::AddButton(const MsgBtnData& data) {
  engine::Engine& e = GetEngine();
  engine::SceneObject* row = btnLayoutGroup->GetSceneObject();
  engine::SceneObject* item = e.GetTemplates().Instantiate(e, btnItem, row);
  if (!item) return nullptr;
  if (item->Parent() != row) item->SetParent(row, false);
  item->SetLocalScale(engine::Vec3::One());
  item->SetActive(true);
  // The entry's id becomes the object's name, so id 2 gives an object named "2".
  item->SetName(std::to_string(data.id));
  if (auto* face = item->GetComponent<engine::Image>()) face->color = data.bgColor;
  if (auto* word = item->GetComponentInChildren<engine::Text>(true)) {
    word->text = data.text;
    word->fontSize = data.textSize;
    word->color = data.textColor;
  }
  auto* button = item->GetComponent<engine::Button>();
  if (!button) {
    KVLog::Error("KVCommonMsgDialog: the button template \"" + btnItem + "\" has no button on its root");
    return nullptr;
  }
  // The listener holds its own copy of the callback, so it does not depend on the entry in
  // btnDataList, which a later Set replaces.
  button->onClick.AddListener([this, callback = data.callback] { OnButton(callback); });
  return button;
}

void KVCommonMsgDialog::ClearButtons() {
  // A box filled again shows the new row only.
  // The old buttons leave the row at once (the layout no longer counts them) and are destroyed
  // at the end of the frame.
  for (const engine::Ref<engine::Button>& button : buttons) {
    // A reference may be empty by now; there is then nothing left to remove.
    if (!button) continue;
    engine::SceneObject* o = button->GetSceneObject();
    o->SetActive(false);
    o->GetScene().Destroy(o);
  }
  buttons.clear();
}

// The entry's callback runs while the box is still open, and closing starts only after it returns.
void KVCommonMsgDialog::OnButton(const engine::Callback<>& callback) {
  if (callback) callback();
  Close(true);
}

}  // namespace KV
