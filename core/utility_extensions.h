#pragma once
// The library's static helpers, by family. Each is written as an operation on its
// first argument: UtilityExtensions::Without(name, "#").

#include "core/extensions/collections.h"
#include "core/extensions/colours.h"
#include "core/extensions/components.h"
#include "core/extensions/hierarchy.h"
#include "core/extensions/maths.h"
#include "core/extensions/persistence.h"
#include "core/extensions/reflection.h"
#include "core/extensions/resources.h"
#include "core/extensions/serialization.h"
#include "core/extensions/strings.h"
#include "core/extensions/styles.h"
