#include "platform/ui/widgets.h"

#include "platform/core/engine.h"

namespace engine {

REGISTER_CLASS(Text) {
    c.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("scale", &Text::scale);
}
REGISTER_CLASS(Image) {
    c.field("drawn", &Image::drawn).field("sprite", &Image::sprite).field("color", &Image::color);
}
// The click binding is read by the scene loader itself: it names a class and an operation, which
// only the registry can check.
REGISTER_CLASS(Button) {
    c.field("interactable", &Button::interactable);
}

bool Button::pressable() const {
    return interactable && gameObject().activeInHierarchy();
}

void Button::press() {
    if (!onClick.bound()) return;
    engine().invokeOperation(onClick.target.get(), onClick.className, onClick.op, onClick.arg,
                             "button " + gameObject().path());
}

}  // namespace engine
