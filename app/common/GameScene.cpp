#include "app/common/GameScene.h"

#include "engine/camera/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app {

void LoadGameScene(engine::Engine& e) {
  using namespace engine;
  auto* camera = e.GetScene().CreateObject("Main Camera")->AddComponent<Camera>();
  camera->isMain = true;
  camera->backgroundColor = Color::FromBytes(14, 20, 44);
  SceneObject* canvas = e.GetScene().CreateRectObject("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();

  // The application controller joins here once the game screens exist; until then the shell
  // shows the logo and says so.
  SceneObject* logo = e.GetScene().CreateRectObject("logo", canvas);
  logo->SetSizeDelta({420, 420});
  logo->SetAnchoredPosition({0, 200});
  logo->AddComponent<Image>()->sprite = e.GetResources().LoadSprite("Textures/Loading/logo");
  SceneObject* note = e.GetScene().CreateRectObject("note", canvas);
  note->SetSizeDelta({900, 200});
  note->SetAnchoredPosition({0, -200});
  auto* text = note->AddComponent<Text>();
  text->text = "Tessarine\nthe game screen is not built yet";
  text->fontSize = 56;
  text->color = Color::FromBytes(220, 228, 255);
}

}  // namespace app
