/*
 * Whenever the component is enabled with `hasAnimation` set, writes this level's dummy trucks into
 * the handler of each truck in the level manager's `Trucks2`.
 */
#include "mode2/dummytruckss.h"

#include "mode2/GameManager2.h"
#include "mode2/TRUCKcONTROL.h"
#include "platform/core/registry.h"

namespace game {

REGISTER_CLASS(dummytruckss) {
    c.field("trcks2", &dummytruckss::trcks2)
        .field("hasAnimation", &dummytruckss::hasAnimation)
        .slot(&dummytruckss::instadummytrucks, "instadummytrucks");
}

void dummytruckss::Awake() {
    instadummytrucks.claim(this);
}

// Every handler learns the dummies, not only the selected truck's: the provider enabled last wins.
void dummytruckss::OnEnable() {
    if (!hasAnimation) return;
    GameManager2& manager = GameManager2::Insts.require();
    for (auto& truck : manager.Trucks2) {
        TRUCKcONTROL& handler = truck->requireComponent<TRUCKcONTROL>();
        // The length of `trallerAttachanimatoin` drives the loop, so `dummplayer` and `trcks2`
        // need at least as many entries; both handler arrays end up with the same object at an
        // index.
        for (std::size_t j = 0; j < handler.trallerAttachanimatoin.size(); ++j) {
            const auto index = static_cast<long long>(j);
            handler.trallerAttachanimatoin[index] = trcks2[index].get();
            handler.dummplayer[index] = trcks2[index].get();
        }
    }
}

}  // namespace game
