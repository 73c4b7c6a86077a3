#pragma once

// The services of one process of the game, owned by the application and handed to its engine: the
// debug log, the ads, what the game asks of the operating system, the vehicle controls' settings, the
// sound's pause and volumes, and the device's vibration. The log lives outside the engine, so that a store
// opened before the engine (and closed after it) writes its failures to it without knowing the engine.

#include "platform/services/ad_service.h"
#include "platform/services/app_services.h"
#include "platform/services/audio_pause.h"
#include "platform/services/debug_log.h"
#include "platform/services/graphics_quality.h"
#include "platform/services/key_bindings.h"
#include "platform/services/pad_bindings.h"
#include "platform/services/sound_levels.h"
#include "platform/services/vehicle_controls.h"
#include "platform/services/vibration.h"

namespace engine {

struct Services {
    DebugLog log;
    AdService ads;
    AppServices app;
    VehicleControls vehicleControls;
    AudioPause audio;
    SoundLevels sound;
    DriveKeys keys;
    DrivePad pad;
    GraphicsQuality graphics;
    Vibration vibration;
};

}  // namespace engine
