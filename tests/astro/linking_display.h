/*
 * Registers itself as the global display on construction; linking then sets parents by searching
 * the given list for each parent id.
 */
#pragma once

#include <vector>

#include "astro/solar_body_node.h"
#include "solarsystem/services/solar_system_display.h"

// Links nodes by parent id, as the solar-system display does, for the life
// of the object.
class LinkingDisplay : public TSolarSystemDisplay {
public:
    LinkingDisplay() { gSolarSystemDisplay = this; }
    // The global holds this object's address, and a copy's destructor would clear it too early.
    LinkingDisplay(const LinkingDisplay&) = delete;
    LinkingDisplay& operator=(const LinkingDisplay&) = delete;
    ~LinkingDisplay() override { gSolarSystemDisplay = nullptr; }

    TSolarBodyNode* LinkBodiesByParent(const std::vector<TSolarBodyNode*>& nodes) override
    {
        TSolarBodyNode* root = nullptr;
        for (TSolarBodyNode* node : nodes) {
            if (node->GetParentId() == 0) {
                // The first node with parent id 0 is returned, or null if there is none.
                root = root != nullptr ? root : node;
                continue;
            }
            for (TSolarBodyNode* parent : nodes) {
                if (parent->GetId() == node->GetParentId()) {
                    node->SetParent(parent);
                    break;
                }
            }
        }
        return root;
    }
};
