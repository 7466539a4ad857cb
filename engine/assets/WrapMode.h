// What a clip or clip state does past its end: the values animation clips and clip players share.
#pragma once

namespace grim {

enum class WrapMode {
    Default = 0,
    Once = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,
};

}  // namespace grim
