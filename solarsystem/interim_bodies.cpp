#include "solarsystem/interim_bodies.h"

#include "astro/solar_body.h"

bool DrawComet(TSolarBody& body, bool /*quick*/)
{
    body.DrawAsStar();
    return false;
}

void DrawSmallBodyPicture(TSolarBody& body)
{
    body.DrawAsStar();
}

void DrawInterimHorizon(TSolarBody& /*body*/) {}
