/*
 * Hands the base record's fields to a visitor and then five placement fields, each under the fixed
 * name by which stored data refers to it.
 */
#include "game/world/MenuSetData.h"

namespace grim {

void MenuSetData::VisitFields(FieldVisitor& ioVisitor) {
    SetData::VisitFields(ioVisitor);
    ioVisitor.Field("PlayerCharacterLocation", PlayerCharacterLocation);
    ioVisitor.Field("PlayerCharacterRotation", PlayerCharacterRotation);
    ioVisitor.Field("CatchCharacterLocation", CatchCharacterLocation);
    ioVisitor.Field("CatchCharacterRotation", CatchCharacterRotation);
    ioVisitor.Field("CatchCharacterScale", CatchCharacterScale);
}

}  // namespace grim
