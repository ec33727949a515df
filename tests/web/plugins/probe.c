/*
 * A plug-in for the tests: it answers every selector as its script says and
 * records each call with a copy of the block it came with (see probe.h).
 */
#include "tests/web/plugins/probe.h"

#include <stdlib.h>
#include <string.h>

/* The plug-in writes to this too: AnswerCall clears the request once it has been made, and hands
   the host pointers into this storage. */
static ProbeScript gScript;
/* Pointers to separately allocated records, so a ProbeCall a test already holds does not move when
   the list grows. */
static ProbeCall **gCalls;
static size_t gCallCount;
static size_t gCallCapacity;
/* Unlike the calls, these records lie in the array itself, so growing it can move them. */
static ProbeObjectTestCall *gObjectTests;
static size_t gObjectTestCount;
static size_t gObjectTestCapacity;
static size_t gPassTestCount;
/* Index of the next scripted layer object; it goes back to 0 on initialising, at the end of the
   script, and after an object marked last. */
static int32_t gLayerObjectNext;

/* Tells Record how many bytes to copy. A selector not listed gives 0, so its call is kept with
   hadBlock set but no contents. A size returned here must not exceed ProbeCall's block array,
   which is as large as a PlugInContextMenuBlock. */
static size_t BlockSize(int32_t selector)
{
    switch (selector) {
    case kPlugInInitialise:
        return sizeof(PlugInInitBlock);
    case kPlugInWindowMade:
        return sizeof(PlugInWindowRecord);
    case kPlugInDrawWindow:
        return sizeof(PlugInWindowDrawBlock);
    case kPlugInFrontViewChanged:
    case kPlugInViewChanged:
    case kPlugInTelescopeSlew:
    case kPlugInTelescopeSync:
        return sizeof(PlugInViewRecord);
    case kPlugInIdle:
    case kPlugInWindowClick:
        return sizeof(PlugInCallBlock);
    case kPlugInLayerDrawStart:
        return sizeof(PlugInLayerDrawBlock);
    case kPlugInSelectionChanged:
    case kPlugInHoverChanged:
        return sizeof(PlugInObjectInfo);
    case kPlugInContextMenu:
        return sizeof(PlugInContextMenuBlock);
    case kPlugInContextCommand:
        return sizeof(PlugInContextCommandBlock);
    case kPlugInDropQuery:
        return sizeof(PlugInDropQueryBlock);
    case kPlugInDrop:
        return sizeof(PlugInDropBlock);
    case kPlugInObjectTests:
        return sizeof(PlugInObjectTestBlock);
    case kPlugInFindName:
        return sizeof(PlugInFindBlock);
    case kPlugInLayerNextObject:
        return sizeof(PlugInLayerObject);
    case kPlugInTelescopeStatus:
        return sizeof(PlugInCommandStatusBlock);
    case kPlugInTelescopeTime:
        return sizeof(double);
    case kPlugInTelescopeLocation:
        return sizeof(PlugInLocationRequest);
    default:
        return 0;
    }
}

/* Keeps a copy of the block as the host sent it, which is why DoOperation calls this before it
   answers. When memory runs out the call goes unrecorded but is still answered. */
static void Record(int32_t selector, const void *block)
{
    if (gCallCount == gCallCapacity) {
        size_t capacity = gCallCapacity == 0 ? 64 : gCallCapacity * 2;
        /* The result goes into a local first, because a failed realloc leaves the old array valid
           and gCalls must still point to it. The capacity runs 64, 128, 256 and so on. */
        ProbeCall **calls = (ProbeCall **)realloc(gCalls, capacity * sizeof *calls);
        if (calls == NULL) {
            return;
        }
        gCalls = calls;
        gCallCapacity = capacity;
    }
    ProbeCall *call = (ProbeCall *)calloc(1, sizeof *call);
    if (call == NULL) {
        return;
    }
    call->selector = selector;
    call->hadBlock = block != NULL;
    if (block != NULL) {
        call->size = BlockSize(selector);
        memcpy(call->block, block, call->size);
        /* The copied block holds only a pointer to the event, so the event itself is copied as
           well and can be read after the host's call has ended. */
        if (selector == kPlugInIdle || selector == kPlugInWindowClick) {
            const PlugInCallBlock *callBlock = (const PlugInCallBlock *)block;
            if (callBlock->event != NULL) {
                call->event = *callBlock->event;
            }
        }
    }
    gCalls[gCallCount++] = call;
}

/* Handed to the host by the object tests selector. The record is saved before accepted is
   overwritten, so the test sees the value the host passed in. */
static void ProbeObjectTest(PlugInObjectRecord *record)
{
    if (gObjectTestCount == gObjectTestCapacity) {
        size_t capacity = gObjectTestCapacity == 0 ? 256 : gObjectTestCapacity * 2;
        ProbeObjectTestCall *calls = (ProbeObjectTestCall *)realloc(gObjectTests, capacity * sizeof *calls);
        if (calls != NULL) {
            gObjectTests = calls;
            gObjectTestCapacity = capacity;
        }
    }
    /* If the array could not grow, the count still equals the capacity: the record is dropped, but
       the host gets its verdict below. */
    if (gObjectTestCount < gObjectTestCapacity) {
        gObjectTests[gObjectTestCount++].record = *record;
    }
    switch (gScript.acceptRule) {
    case kProbeAcceptAll:
        record->accepted = 1;
        break;
    case kProbeAcceptWhenAccepted:
        /* Keeps the host's verdict but reduces it to 0 or 1, so 5 becomes 1. */
        record->accepted = record->accepted != 0;
        break;
    default:
        record->accepted = 0;
        break;
    }
}

static uint8_t ProbePassTest(void)
{
    ++gPassTestCount;
    return gScript.passAnswer;
}

static void Initialise(PlugInInitBlock *block)
{
    if (gScript.writeVersion) {
        block->version = gScript.version;
    }
    if (gScript.clearOk) {
        block->ok = 0;
    }
    /* Everything past the first five bytes is replaced, so fields left zero in wishes overwrite
       the host's values with zero. A version put into wishes has no effect; only the switches
       above decide it. */
    memcpy((uint8_t *)block + 5, (const uint8_t *)&gScript.wishes + 5, sizeof *block - 5);
    gLayerObjectNext = 0;
}

/* Answers idle calls and window clicks alike. The redraw byte goes out in each call, a request
   only in the first call after the test sets it. */
static void AnswerCall(PlugInCallBlock *block)
{
    block->redrawWindow = gScript.redrawWindow;
    if (gScript.request == kPlugInRequestNone) {
        return;
    }
    block->request = gScript.request;
    switch (gScript.request) {
    case kPlugInRequestChangeLocation:
        /* The host gets the address inside the script, not a copy, so a test that changes the
           script before the host has read the data changes the request. */
        block->requestData = &gScript.location;
        break;
    case kPlugInRequestAimEquatorial:
    case kPlugInRequestAimInFrame:
        block->requestData = &gScript.aim;
        break;
    case kPlugInRequestFind:
        block->requestData = &gScript.find;
        break;
    default:
        block->requestData = NULL;
        break;
    }
    /* Lets a test send a request that normally carries data without any. */
    if (gScript.requestNullData) {
        block->requestData = NULL;
    }
    /* Only the kind is cleared. The data stays, so the pointer just given out remains good and
       setting the kind again repeats the request. */
    gScript.request = kPlugInRequestNone;
}

static void AnswerContextMenu(PlugInContextMenuBlock *block)
{
    /* The count goes out as scripted, even above the limit; only the copying below is bounded,
       since contextItems has no more entries than that. A negative count copies nothing. */
    block->itemCount = gScript.contextItemCount;
    int32_t count = gScript.contextItemCount;
    if (count > kPlugInContextMenuItemLimit) {
        count = kPlugInContextMenuItemLimit;
    }
    for (int32_t i = 0; i < count; ++i) {
        block->items[i] = gScript.contextItems[i];
    }
}

/* Past the end of the script the block is left as the host sent it and the turn starts over. With
   two objects, neither marked last, successive calls give the first, the second, nothing, then the
   first again; with the second marked last, the empty answer drops out. */
static void AnswerLayerObject(PlugInLayerObject *object)
{
    if (gLayerObjectNext >= gScript.layerObjectCount) {
        gLayerObjectNext = 0;
        return;
    }
    *object = gScript.layerObjects[gLayerObjectNext++];
    if (object->last) {
        gLayerObjectNext = 0;
    }
}

static void AnswerStatus(PlugInCommandStatusBlock *block)
{
    /* Command 8200 is slot 0 and 8207 is slot 7; for others the host's block is left unchanged. */
    int32_t slot = block->command - 8200;
    if (slot < 0 || slot >= kProbeMaxStatuses) {
        return;
    }
    block->enabled = gScript.statusEnabled[slot];
    block->checked = gScript.statusChecked[slot];
    if (gScript.statusText[0] != 0) {
        memcpy(block->text, gScript.statusText, sizeof block->text);
    }
}

ORVANTA_PLUG_IN_EXPORT int32_t DoOperation(int32_t selector, void *block);

/* Recording comes first, so calls with a null block and selectors that have no answer here are
   counted too. The result is 0 in every case. */
int32_t DoOperation(int32_t selector, void *block)
{
    Record(selector, block);
    if (block == NULL) {
        return 0;
    }
    switch (selector) {
    case kPlugInInitialise:
        Initialise((PlugInInitBlock *)block);
        break;
    case kPlugInIdle:
    case kPlugInWindowClick:
        AnswerCall((PlugInCallBlock *)block);
        break;
    case kPlugInContextMenu:
        AnswerContextMenu((PlugInContextMenuBlock *)block);
        break;
    case kPlugInContextCommand:
        ((PlugInContextCommandBlock *)block)->handled = gScript.handleContextCommand;
        break;
    case kPlugInDropQuery:
        ((PlugInDropQueryBlock *)block)->accepts = gScript.dropAccepts;
        ((PlugInDropQueryBlock *)block)->takesOver = gScript.dropTakesOver;
        break;
    case kPlugInObjectTests:
        /* The two tests are offered independently; one that is switched off leaves the host's
           pointer untouched. */
        if (gScript.giveObjectTest) {
            ((PlugInObjectTestBlock *)block)->objectTest = ProbeObjectTest;
        }
        if (gScript.givePassTest) {
            ((PlugInObjectTestBlock *)block)->passTest = ProbePassTest;
        }
        break;
    case kPlugInFindName:
        if (gScript.findAnswers) {
            ((PlugInFindBlock *)block)->answered = 1;
            memcpy(((PlugInFindBlock *)block)->answer, gScript.findAnswer, sizeof gScript.findAnswer);
        }
        break;
    case kPlugInLayerNextObject:
        AnswerLayerObject((PlugInLayerObject *)block);
        break;
    case kPlugInTelescopeStatus:
        AnswerStatus((PlugInCommandStatusBlock *)block);
        break;
    default:
        break;
    }
    return 0;
}

ProbeScript *ProbeScriptOf(void)
{
    return &gScript;
}

size_t ProbeCallCount(void)
{
    return gCallCount;
}

/* The record stays valid while further calls arrive, until ProbeForget or unloading frees it. */
const ProbeCall *ProbeCallAt(size_t index)
{
    return index < gCallCount ? gCalls[index] : NULL;
}

/* Frees the call records but keeps both arrays and their capacities for reuse. The script and the
   place in the layer objects are not reset. */
void ProbeForget(void)
{
    for (size_t i = 0; i < gCallCount; ++i) {
        free(gCalls[i]);
    }
    gCallCount = 0;
    gObjectTestCount = 0;
    gPassTestCount = 0;
}

size_t ProbeObjectTestCount(void)
{
    return gObjectTestCount;
}

/* The pointer holds only until a later object test makes the array grow, so read it before the
   host goes on. */
const ProbeObjectTestCall *ProbeObjectTestAt(size_t index)
{
    return index < gObjectTestCount ? &gObjectTests[index] : NULL;
}

size_t ProbePassTestCount(void)
{
    return gPassTestCount;
}

/* The records go with the library, so that nothing outlives it. */
__attribute__((destructor)) static void ProbeUnload(void)
{
    /* This must precede freeing gCalls, which holds the only pointers to the call records. */
    ProbeForget();
    free(gCalls);
    free(gObjectTests);
}
