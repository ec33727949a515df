#include "astro/planet_database.h"
#include "astro/solar_body.h"
#include "astro/solar_body_factory.h"
#include "astro/solar_body_record.h"

std::unique_ptr<TSolarBody> TPlanetDatabase::MakeBodies(TSkyClock* clock, TSkyStateInterface* state)
{
    if (root_ == nullptr) {
        return nullptr;
    }
    std::vector<TSolarBodyNode*> bodies;
    bodies.reserve(70);
    TSolarBodyNode* root = nullptr;
    try {
        MakeBodySubtree(*root_, bodies, clock, state);
        root = BuildBodyTree(bodies);
    } catch (...) {
        // Each body is deleted on its own, so none may own another.
        for (TSolarBodyNode* body : bodies) {
            body->SetParent(nullptr);
        }
        for (TSolarBodyNode* body : bodies) {
            delete body;
        }
        throw;
    }
    // Every record hangs under the root, so every body should too; any
    // that found no parent could never be reached.
    std::vector<TSolarBodyNode*> unreachable;
    for (TSolarBodyNode* body : bodies) {
        if (body != root && body->GetParent() == nullptr) {
            unreachable.push_back(body);
        }
    }
    for (TSolarBodyNode* body : unreachable) {
        delete body;  // with the bodies linked under it
    }
    return std::unique_ptr<TSolarBody>(static_cast<TSolarBody*>(root));
}
