#include <utility>

#include "engine/ui/RawImage.h"
#include "sdk/util/KVLog.h"
#include "sdk/util/PictureFile.h"
#include "sdk/util/UIUtils.h"

namespace KV {
namespace {

constexpr std::string_view kFileUrl = "file:///";

// "file:///" + an absolute path gives "file:////tmp/x"; either way the path is what follows.
std::string LocalPath(const std::string& url) {
  std::string path = url.substr(url.find(kFileUrl) + kFileUrl.size());
  if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
  return path;
}

}  // namespace

engine::Routine UIUtils::SetTexture(engine::Ref<engine::RawImage> uiImage, std::string textureLocalUrl,
                                    engine::Callback<> finCallback) {
  const std::string url =
      textureLocalUrl.find(kFileUrl) == std::string::npos ? std::string(kFileUrl) + textureLocalUrl : textureLocalUrl;
  // The picture is read the frame after the request, as a loader on another thread would deliver it.
  co_await engine::NextFrame();
  const std::string path = LocalPath(url);
  const PictureCheck picture = url == kFileUrl ? PictureCheck{false, "no picture", 0, 0} : PictureFile::CheckFile(path);
  KVLog::Debug(KVLog::TAG, "OnSetTexture www.error: " + picture.why + ", localUrl: " + url);
  if (uiImage) {
    if (picture.ok) uiImage->SetTexture(path);
    else uiImage->ClearTexture();
  }
  if (finCallback) finCallback();
}

}  // namespace KV
