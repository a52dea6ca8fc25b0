#pragma once
// The whole maths module: scalar helpers, vectors, rotations, matrices, colours and shapes.

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/math_util.h"
#include "engine/math/matrix4.h"
#include "engine/math/quaternion.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
