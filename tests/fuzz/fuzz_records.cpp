// The store's record reader under every key the game and the SDK read: a stored text is outside
// input (an edited, damaged or hostile store). Whatever the text, reading returns a record or
// none; a record that was read is saved and read again as the same text.
#include <string>
#include <vector>

#include "data/player/BigData.h"
#include "data/player/DataQuestItem.h"
#include "data/player/DataSettingSave.h"
#include "data/player/DataStatisticsSave.h"
#include "data/player/DataUserSave.h"
#include "sdk/analytics/GaCustomDimension.h"
#include "sdk/dialogs/GDPRConfirm.h"
#include "sdk/dialogs/RateController.h"
#include "sdk/prefs/JsonFields.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

template <class T>
void Record(std::string_view text) {
  const std::optional<T> record = KV::Json::DecodeRecord<T>(text);
  if (!record) return;
  const std::string saved = KV::Json::EncodeRecord(*record);
  const std::optional<T> again = KV::Json::DecodeRecord<T>(saved);
  fuzz::Require(again.has_value(), "a record that was read is read again once saved");
  fuzz::Require(KV::Json::EncodeRecord(*again) == saved, "a saved record reads back as itself");
}

template <class T>
void RecordList(std::string_view text) {
  const auto list = KV::Json::DecodeRecordList<T>(text);
  if (!list) return;
  const std::string saved = KV::Json::EncodeRecordList(*list);
  const auto again = KV::Json::DecodeRecordList<T>(saved);
  fuzz::Require(again.has_value(), "a record list that was read is read again once saved");
  fuzz::Require(KV::Json::EncodeRecordList(*again) == saved, "a saved record list reads back as itself");
}

void Lists(std::string_view text) {
  if (const auto ints = KV::Json::DecodeIntList(text)) {
    const auto again = KV::Json::DecodeIntList(KV::Json::EncodeValue(*ints));
    fuzz::Require(again && *again == *ints, "a list of numbers reads back as itself");
  }
  if (const auto texts = KV::Json::DecodeStringList(text)) {
    const auto again = KV::Json::DecodeStringList(KV::Json::EncodeValue(*texts));
    fuzz::Require(again.has_value(), "a list of texts that was read is read again once saved");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string_view text = fuzz::Text(data, size);
  Record<tess::DataUserSave>(text);
  Record<tess::BigData>(text);
  RecordList<tess::DataQuestItem>(text);
  Record<tess::DataSettingSave>(text);
  Record<tess::DataStatisticsSave>(text);
  Lists(text);  // the theme list and the inserted level tables
  Record<KV::GDPRConfirm>(text);
  Record<KV::RateController::RateCtrlSaveDate>(text);
  Record<KV::GaCustomDimension>(text);
  return 0;
}
