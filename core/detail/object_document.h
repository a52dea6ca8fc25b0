#pragma once
// The layouts of the object serialiser's document (described in core/binary_serializer.h).

namespace velmora::detail {

// The keyed layout: a map whose "format" member is 1, each class value a map from field name
// to value. Read, no longer written.
constexpr int kKeyedLayout = 1;
// The class table layout: an array whose first item is 2, each class's field names once in a
// table and each class value an array of its class's number and its values. Written and read.
constexpr int kClassTableLayout = 2;
// Depth of an object's value in either document: the document, the object table, the entry.
constexpr int kValueDepth = 4;

}  // namespace velmora::detail
