#include "solarsystem/body_frames.h"

FixedMatrix3 BuildLightFrame(const FixedVector3& sunToBody, const FixedVector3& observerToBody)
{
    FixedVector3 a = FixedCrossProduct(sunToBody, observerToBody);
    if (a == FixedVector3 {}) {
        a = FixedCrossProduct(kSubstituteSunDirection, observerToBody);
    }
    FixedNormalizeVector(a);
    const FixedVector3 b = FixedCrossProduct(a, observerToBody);
    FixedMatrix3 frame;
    const FixedVector3 columns[3] = {{-b.x, -b.y, -b.z}, a, observerToBody};
    for (int column = 0; column < 3; ++column) {
        frame.m[0][column] = columns[column].x;
        frame.m[1][column] = columns[column].y;
        frame.m[2][column] = columns[column].z;
    }
    return frame;
}
