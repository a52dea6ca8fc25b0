#pragma once
// The library's static helpers, by family. Each is written as an operation on its
// first argument: UtilityExtensions::Without(name, "#").

#include "core/extensions/collections.h"
#include "core/extensions/colours.h"
#include "core/extensions/components.h"
#include "core/extensions/maths.h"
#include "core/extensions/strings.h"
