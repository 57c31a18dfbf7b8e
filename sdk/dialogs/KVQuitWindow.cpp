/*
 * Both answers close the dialog; Exit then sends the app back.
 */
#include "sdk/dialogs/KVQuitWindow.h"

#include "sdk/util/Utils.h"

namespace KV {

void KVQuitWindow::Exit() {
  Close(true);
  Utils::SentToBack();
}

void KVQuitWindow::Cancel() { Close(true); }

}  // namespace KV
