#pragma once

// Modal panels. A panel whose ScreenRect is marked `modal` (a dialog, a pause or a result panel)
// takes the player's input while it is shown: a tap, a click, a key that moves the focus or presses
// a button, a shortcut, all reach only the buttons inside the topmost such panel. What lies beneath
// is out of reach as it is out of sight, so no press lands on a panel the player cannot see.
// Scripts and scenario `press` lines are not the player: they reach every button as before.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace engine::ui {

// The modal panel on top (the last one in hierarchy order, which is drawn last) that is active in the
// hierarchy; null when none is up.
GameObject* topModal(const Scene& scene);
// Whether the player can reach `object` while `modal` is up: it is the panel or lies inside it. Every
// object is in reach when no panel is up (`modal` null).
bool withinModal(const GameObject& object, const GameObject* modal);

}  // namespace engine::ui
