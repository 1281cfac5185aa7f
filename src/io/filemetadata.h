#pragma once

#include <QString>

#include <sys/stat.h>

namespace NVKGlobal {

// Gives the open file at descriptor everything the file at original has besides its bytes: owner,
// group, extended attributes (its ACL, user.*, security.* labels) and mode, so that it can take
// the original's place without anyone losing a right. original is the file's stat. Attributes
// the new file got by itself (an inherited ACL) and the original lacks are taken away. On failure
// returns false with why saying which of them could not be carried over; the new file may then
// be part way and is only good to delete.
bool carryMetadata(const QString& original, const struct stat& originalInfo, int descriptor, QString* why);

} // namespace NVKGlobal
