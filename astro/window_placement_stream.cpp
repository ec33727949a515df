#include "astro/window_placement_stream.h"

#include "framework/io/stream.h"

void ReadWindowPlacement(LStream& stream, WindowPlacement& placement)
{
    placement.top = stream.ReadSInt16();
    placement.left = stream.ReadSInt16();
    placement.bottom = stream.ReadSInt16();
    placement.right = stream.ReadSInt16();
    placement.shown = stream.ReadUInt8();
    placement.state = stream.ReadUInt8();
}

void WriteWindowPlacement(LStream& stream, const WindowPlacement& placement)
{
    stream.WriteSInt16(placement.top);
    stream.WriteSInt16(placement.left);
    stream.WriteSInt16(placement.bottom);
    stream.WriteSInt16(placement.right);
    stream.WriteInt8(static_cast<std::int8_t>(placement.shown));
    stream.WriteInt8(static_cast<std::int8_t>(placement.state));
}
