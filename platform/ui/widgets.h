#pragma once

// The on-screen interface model: labels, buttons bound to a script operation, images. Nothing here
// draws; the window layer reads these to draw and feeds presses back through Button::press.

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace engine {

class Text final : public Component {
  public:
    std::string text;
    double fontSize = 24;
};

class Image final : public Component {
  public:
    bool drawn = true;   // whether the image is drawn at all
    std::string sprite;  // name of the picture, for the window layer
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
