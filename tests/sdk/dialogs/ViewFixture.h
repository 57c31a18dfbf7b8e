#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "sdk/dialogs/CurrentTopDialog.h"
#include "sdk/dialogs/KVFloatDialog.h"
#include "sdk/dialogs/KVView.h"
#include "tests/sdk/dialogs/NotedView.h"

namespace KV::test {

class Screen : public Noted<KVView> {};
class Floating : public Noted<KVFloatDialog> {};
// A dialog whose template forgot its component.
class Orphan : public KVFloatDialog {};

// A headless engine with a canvas-like root and a "Floating" template. The template's root is
// built inactive, so Show is what first activates the dialog.
class ViewTest : public ::testing::Test {
 protected:
  ViewTest() {
    canvas = e.GetScene().CreateRectObject("Canvas");
    e.GetTemplates().Register("Floating", [](engine::Engine& engine, engine::SceneObject* parent) {
      engine::SceneObject* root = engine.GetScene().CreateRectObject("Floating", parent);
      root->SetActive(false);
      root->AddComponent<Floating>();
      return root;
    });
  }

  Screen* MakeScreen(const std::string& name) {
    engine::SceneObject* o = e.GetScene().CreateRectObject(name, canvas);
    auto* view = o->AddComponent<Screen>();
    view->journal = &journal;
    return view;
  }

  Floating* OpenFloating(const std::string& name) {
    Floating* dialog = KVFloatDialog::Create<Floating>(canvas);
    dialog->GetSceneObject()->SetName(name);
    dialog->journal = &journal;
    dialog->Show(true);
    return dialog;
  }

  KVView* Top() { return KVView::CurrentTop(); }
  void Frame() { e.Frame(1.0 / 60.0); }
  void PressBack() {
    e.GetInput().InjectBackKey();
    Frame();
  }
  void Note(const std::string& what) { journal.push_back(what); }

  engine::Engine e;
  engine::SceneObject* canvas = nullptr;
  Journal journal;
};

}  // namespace KV::test
