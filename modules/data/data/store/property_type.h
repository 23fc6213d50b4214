#pragma once

#include <cstdint>

namespace store {

// Kinds of stored values. The numbers are persisted in every database's model record and never
// change.
enum class PropertyType : uint8_t {
    Bool = 1,
    Long = 6,
    Double = 8,
    String = 9,
    Date = 10,  // milliseconds since the epoch, read back as local time
    LongList = 27,
    StringList = 30,
};

const char* propertyTypeName(PropertyType type);

// Property flag bits, persisted like the type codes.
namespace PropertyFlags {
inline constexpr uint32_t kId = 1;
inline constexpr uint32_t kIndexed = 8;
inline constexpr uint32_t kUnique = 32;
inline constexpr uint32_t kIdSelfAssignable = 128;
inline constexpr uint32_t kIndexHash = 2048;
inline constexpr uint32_t kUniqueOnConflictReplace = 32768;

// The flag words the model uses.
inline constexpr uint32_t kObjectId = kId;                                               // 1
inline constexpr uint32_t kProgramChosenId = kId | kIdSelfAssignable;                    // 129
inline constexpr uint32_t kLongKey = kIndexed | kUnique | kUniqueOnConflictReplace;      // 32808
inline constexpr uint32_t kStringKey = kUnique | kIndexHash | kUniqueOnConflictReplace;  // 34848
inline constexpr uint32_t kValueIndex = kIndexed;                                        // 8
inline constexpr uint32_t kHashIndex = kIndexHash;                                       // 2048

inline constexpr bool hasIndex(uint32_t flags) {
    return (flags & (kIndexed | kIndexHash)) != 0;
}
inline constexpr bool isKey(uint32_t flags) {
    return (flags & kUnique) != 0;
}
}  // namespace PropertyFlags

}  // namespace store
