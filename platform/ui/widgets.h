#pragma once

// The on-screen interface model: labels, buttons bound to a script operation, images. Nothing here
// draws; the window layer reads these to draw and feeds presses back through Button::press.

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace engine {

class Text final : public Component {
  public:
    std::string text;
    double fontSize = 24;
    Vec3 color{1, 1, 1};
    // Drawn this much larger or smaller than fontSize, about the text's middle: a readout's short
    // pulse, without a new text picture at every size.
    double scale = 1;
};

class Image final : public Component {
  public:
    bool drawn = true;    // whether the image is drawn at all
    std::string sprite;   // name of the picture, for the window layer
    Vec3 color{1, 1, 1};  // an icon's colour (platform/ui/icons.h)
};

// What a button calls: an operation of a script on some object, with its argument.
struct ButtonBinding {
    Ref<GameObject> target;
    std::string className;
    std::string op;
    OpArg arg;
    bool bound() const { return !op.empty(); }
};

class Button final : public Component {
  public:
    bool interactable = true;
    ButtonBinding onClick;

    // Whether a player could press it now: active in the hierarchy and interactable.
    bool pressable() const;
    // Runs the bound operation (through the engine, so a data fault in it is caught and logged).
    void press();
};

}  // namespace engine
