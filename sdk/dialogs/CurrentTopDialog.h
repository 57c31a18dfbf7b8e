#pragma once
#include "engine/scene/Object.h"
#include "sdk/util/Singleton.h"

namespace KV {

class KVView;

// The view over which the next floating dialog opens: the most recently shown view, or, after a
// floating dialog closed, the view it floated over. Written only by the view framework.
class CurrentTopDialog : public Singleton<CurrentTopDialog> {
 public:
  engine::Ref<KVView> mCurrentTopDialog;
};

}  // namespace KV
