#pragma once
// The reflection registry in one include: descriptors, values, containers and registration.

#include "engine/reflect/containers.h"
#include "engine/reflect/registry.h"
#include "engine/reflect/type.h"
#include "engine/reflect/value.h"
