// Every widget, for the source files of views. Headers forward-declare what they hold.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/camera_view.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_area.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
