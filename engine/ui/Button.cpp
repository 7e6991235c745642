/*
 * Runs a button's click listeners only while it is interactable.
 */
#include "engine/ui/Button.h"

namespace bb {

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace bb
