/*
 * Hands the record's fields to a visitor under their manifest keys, so these strings must match
 * the data files.
 */
#include "game/world/SetData.h"

namespace grim {

void SetData::VisitFields(FieldVisitor& ioVisitor) {
    ioVisitor.Field("setName", setName);
    ioVisitor.Field("fogColor", fogColor);
    ioVisitor.Field("fogStart", fogStart);
    ioVisitor.Field("fogEnd", fogEnd);
    ioVisitor.Field("generationAvailableAfterDistance", generationAvailableAfterDistance);
}

}  // namespace grim
