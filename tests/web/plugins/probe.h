/*
 * The probe plug-in's own interface for the tests: a script of what it
 * answers, and the record of every call it received. A test opens the probe
 * file (or a copy of it) itself before the program does, so that both reach
 * the same library: it writes the script, lets the program load and call
 * the probe, and reads the calls back.
 */
#ifndef ORVANTA_TEST_PROBE_H
#define ORVANTA_TEST_PROBE_H

#include <stddef.h>
#include <stdint.h>

#include "skydata/ports/plug_in_interface.h"

#ifdef __cplusplus
extern "C" {
#endif

enum { kProbeMaxLayerObjects = 8, kProbeMaxStatuses = 8 };

/* How the object test decides. */
enum ProbeAcceptRule { kProbeAcceptNone = 0, kProbeAcceptAll = 1, kProbeAcceptWhenAccepted = 2 };

typedef struct ProbeScript {
    /* Selector 0. */
    uint8_t writeVersion;       /* else offset 0 keeps the host's value */
    int32_t version;
    uint8_t clearOk;
    PlugInInitBlock wishes;     /* copied over the block from offset 5 on */

    /* Selectors 8 and 9: the request made in the next call of either kind,
       once; its block is one of the three below. */
    uint8_t request;
    uint8_t requestNullData;
    uint8_t redrawWindow;
    PlugInLocationRequest location;
    PlugInAimRequest aim;
    PlugInFindRequest find;

    /* Selector 14, 15, 16, 19. */
    int32_t contextItemCount;
    PlugInMenuItem contextItems[kPlugInContextMenuItemLimit];
    uint8_t handleContextCommand;
    uint8_t dropAccepts;
    uint8_t dropTakesOver;
    uint8_t findAnswers;
    PlugInStr256 findAnswer;

    /* Selector 18 and the tests it hands out. */
    uint8_t giveObjectTest;
    uint8_t givePassTest;
    uint8_t passAnswer;
    int32_t acceptRule;         /* ProbeAcceptRule */

    /* Selector 21: the objects in turn; then none. */
    int32_t layerObjectCount;
    PlugInLayerObject layerObjects[kProbeMaxLayerObjects];

    /* Selector 22: statuses by command, 8200 to 8207. */
    uint8_t statusEnabled[kProbeMaxStatuses];
    uint8_t statusChecked[kProbeMaxStatuses];
    PlugInStr256 statusText;    /* empty: the host's text stays */
} ProbeScript;

typedef struct ProbeCall {
    int32_t selector;
    uint8_t hadBlock;
    size_t size;                /* bytes of the block copied */
    uint8_t block[sizeof(PlugInContextMenuBlock)];
    PlugInEventRecord event;    /* selectors 8 and 9 */
} ProbeCall;

typedef struct ProbeObjectTestCall {
    PlugInObjectRecord record; /* as the test received it */
} ProbeObjectTestCall;

/* The script; zero (answer nothing, take no part) until a test writes it. */
ORVANTA_PLUG_IN_EXPORT ProbeScript *ProbeScriptOf(void);
/* The calls received so far, oldest first, and forgetting them. */
ORVANTA_PLUG_IN_EXPORT size_t ProbeCallCount(void);
ORVANTA_PLUG_IN_EXPORT const ProbeCall *ProbeCallAt(size_t index);
ORVANTA_PLUG_IN_EXPORT void ProbeForget(void);
/* The object and pass tests' calls. */
ORVANTA_PLUG_IN_EXPORT size_t ProbeObjectTestCount(void);
ORVANTA_PLUG_IN_EXPORT const ProbeObjectTestCall *ProbeObjectTestAt(size_t index);
ORVANTA_PLUG_IN_EXPORT size_t ProbePassTestCount(void);

typedef ProbeScript *(*ProbeScriptOfFunction)(void);
typedef size_t (*ProbeCountFunction)(void);
typedef const ProbeCall *(*ProbeCallAtFunction)(size_t index);
typedef void (*ProbeForgetFunction)(void);
typedef const ProbeObjectTestCall *(*ProbeObjectTestAtFunction)(size_t index);

#ifdef __cplusplus
}
#endif

#endif
