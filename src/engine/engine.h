// What nearly every source file of the game needs. Headers include only what they name.
#pragma once

#include "engine/assets.h"
#include "engine/clock.h"
#include "engine/component.h"
#include "engine/describe.h"
#include "engine/logging.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/scene_event.h"
#include "engine/text.h"
#include "engine/world.h"
