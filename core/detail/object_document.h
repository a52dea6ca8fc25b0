#pragma once
// The layout of the object serialiser's document (described in core/binary_serializer.h).

namespace velmora::detail {

constexpr int kFormat = 1;
// Depth of an entry's "value" in the CBOR document: document map, "objects" array, entry map.
constexpr int kValueDepth = 4;

}  // namespace velmora::detail
