#pragma once
#include "engine/base/Callback.h"
#include "engine/base/Math.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace KV {

class UIGiftIcon;

// Cross-promotion in an app: the templates "KVAdsWindow" (the interstitial) and "KVAdQuit" (the
// quit dialog with a promoted app), whose buttons play `clickSound`, and the unit "own", which the
// ad scheduler then starts like a network when the configuration names it.
void RegisterSelfAd(engine::Engine& engine, engine::Callback<> clickSound = {});

// A gift icon of `size` at `at` (canvas units from the parent's centre) under `parent`, hidden
// until it is asked to show a campaign.
UIGiftIcon* AddGiftIcon(engine::Engine& engine, engine::SceneObject* parent, engine::Vec2 at, float size = 200,
                        engine::Callback<> clickSound = {});

}  // namespace KV
