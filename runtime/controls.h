#pragma once

// Everything a window class needs from the runtime.
#include "runtime/button.h"
#include "runtime/form.h"
#include "runtime/image.h"
#include "runtime/keys.h"
#include "runtime/label.h"
#include "runtime/shapes.h"
#include "runtime/timer.h"
#include "runtime/types.h"
