/*
 * The interface between Orvanta and its plug-in libraries, for 64-bit Linux
 * (x86-64 and arm64). A plug-in is a shared library named "<name>.plug" in
 * the "Plug-ins" folder of "Orvanta Data"; it exports one C function,
 * DoOperation, through which the program sends every call with a selector
 * and a block. Answers come back in the blocks; the function's result is
 * not read.
 *
 * Layout: natural alignment with every padding byte spelled out, integers
 * and doubles in the machine's order, angles in radians. A "Str256" is 256
 * bytes: a length byte and up to 255 Windows-1252 characters. Pointers and
 * function pointers are 8 bytes. Every offset and size below is frozen by an
 * assertion; a change to any of them is a new interface.
 *
 * Host objects (selection record, sky state, sky view, drag object, host
 * menu object) are tokens, valid only during the call: compare them, never
 * read through them.
 *
 * The header compiles as C11 and as C++20 and needs only <stdint.h> and
 * <stddef.h>.
 */
#ifndef ORVANTA_PLUG_IN_INTERFACE_H
#define ORVANTA_PLUG_IN_INTERFACE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define ORVANTA_PLUG_IN_ASSERT(condition) static_assert(condition, #condition)
extern "C" {
#else
#define ORVANTA_PLUG_IN_ASSERT(condition) _Static_assert(condition, #condition)
#endif

/* ---- Entry point ------------------------------------------------------ */

/* Exported by every plug-in under the name "DoOperation". */
typedef int32_t (*PlugInEntryPoint)(int32_t selector, void *block);

#define ORVANTA_PLUG_IN_ENTRY_NAME "DoOperation"

/* Marks DoOperation (and any other symbol a plug-in means to export) when
   the library is built with hidden visibility. */
#define ORVANTA_PLUG_IN_EXPORT __attribute__((visibility("default")))

enum {
    /* The interface this header describes; the initialise block carries it
       in, and a plug-in answers the level it implements (1 to 3). */
    kPlugInInterfaceVersion = 3,
    /* The earliest level still accepted, and the one from which the
       telescope role is honoured. */
    kPlugInOldestInterfaceVersion = 1,
    kPlugInTelescopeInterfaceVersion = 3,
    /* The answer of the web-bookmark marker library. */
    kPlugInWebBookmarkMarker = -99,
    /* Pixels of the draw and layer-draw blocks: one 32-bit word 0xxxRRGGBB
       per pixel in the machine's order; the top byte is ignored when read
       and written 0. */
    kPlugInPixelFormat32 = 32
};

/* ---- Selectors -------------------------------------------------------- */

enum PlugInSelector {
    kPlugInInitialise = 0,            /* PlugInInitBlock */
    kPlugInShutDown = 1,              /* null */
    kPlugInWindowMade = 2,            /* PlugInWindowRecord */
    kPlugInDrawWindow = 3,            /* PlugInWindowDrawBlock */
    kPlugInSettingsItem = 4,          /* null */
    kPlugInFrontViewChanged = 5,      /* PlugInViewRecord, or null */
    kPlugInViewChanged = 6,           /* PlugInViewRecord */
    kPlugInAboutItem = 7,             /* null */
    kPlugInIdle = 8,                  /* PlugInCallBlock */
    kPlugInWindowClick = 9,           /* PlugInCallBlock */
    kPlugInLayerDrawStart = 10,       /* PlugInLayerDrawBlock */
    kPlugInSelectionChanged = 11,     /* PlugInObjectInfo, or null */
    kPlugInHoverChanged = 12,         /* PlugInObjectInfo, or null */
    kPlugInNeverSent = 13,
    kPlugInContextMenu = 14,          /* PlugInContextMenuBlock */
    kPlugInContextCommand = 15,       /* PlugInContextCommandBlock */
    kPlugInDropQuery = 16,            /* PlugInDropQueryBlock */
    kPlugInDrop = 17,                 /* PlugInDropBlock */
    kPlugInObjectTests = 18,          /* PlugInObjectTestBlock */
    kPlugInFindName = 19,             /* PlugInFindBlock */
    kPlugInFindReset = 20,            /* null */
    kPlugInLayerNextObject = 21,      /* PlugInLayerObject */
    kPlugInTelescopeStatus = 22,      /* PlugInCommandStatusBlock */
    kPlugInTelescopeConfigure = 23,   /* null */
    kPlugInTelescopeTime = 24,        /* one double: Julian day (UT) */
    kPlugInTelescopeLocation = 25,    /* PlugInLocationRequest */
    kPlugInTelescopeOpen = 26,        /* null */
    kPlugInTelescopeClose = 27,       /* null */
    kPlugInTelescopeFollow = 28,      /* null */
    kPlugInTelescopeSlew = 29,        /* PlugInViewRecord */
    kPlugInTelescopeSync = 30         /* PlugInViewRecord */
};

/* Host services a plug-in asks for in byte 8 of the call block. */
enum PlugInRequest {
    kPlugInRequestNone = 0,
    kPlugInRequestChangeLocation = 1, /* PlugInLocationRequest */
    kPlugInRequestAimEquatorial = 2,  /* PlugInAimRequest */
    kPlugInRequestAimInFrame = 3,     /* PlugInAimRequest */
    kPlugInRequestFind = 4,           /* PlugInFindRequest */
    kPlugInRequestRedraw = 5          /* no data */
};

/* ---- Common pieces ---------------------------------------------------- */

typedef uint8_t PlugInStr256[256];

/* top, left, bottom, right */
typedef int16_t PlugInRect[4];

ORVANTA_PLUG_IN_ASSERT(sizeof(void *) == 8);
ORVANTA_PLUG_IN_ASSERT(sizeof(double) == 8);
ORVANTA_PLUG_IN_ASSERT(sizeof(PlugInEntryPoint) == 8);

/* ---- Initialise (selector 0) ------------------------------------------ */

typedef struct PlugInInitBlock {
    int32_t version;            /* in 3; out the level implemented, or -99 */
    uint8_t ok;                 /* in 1; a plug-in clears it to fail */
    uint8_t wantsSettingsItem;  /* out (cleared) */
    uint8_t wantsIdle;          /* out (cleared) */
    uint8_t wantsWindow;        /* out (cleared) */
    uint8_t windowVisible;      /* out */
    uint8_t pad9[3];
    int16_t windowTemplateId;   /* out: 'WINd' of the plug-in's companion */
    uint8_t pad14[2];
    uint8_t windowFloats;       /* out: hidden and shown with the palettes */
    uint8_t pad17;
    PlugInRect windowFrame;     /* out */
    uint8_t pad26[2];
    int32_t layerOrder;         /* out (cleared): non-zero asks for a layer */
    uint8_t claimsTelescope;    /* out (cleared) */
    PlugInStr256 windowName;    /* out (cleared): the Window-menu item */
    PlugInStr256 menuText;      /* out (cleared): About and Settings items */
    PlugInStr256 unused545;     /* cleared; not read */
    uint8_t pad801[3];
} PlugInInitBlock;

ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInInitBlock, version) == 0);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInInitBlock, ok) == 4);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInInitBlock, wantsSettingsItem) == 5);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInInitBlock, wantsIdle) == 6);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInInitBlock, wantsWindow) == 7);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInInitBlock, windowVisible) == 8);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInInitBlock, windowTemplateId) == 12);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInInitBlock, windowFloats) == 16);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInInitBlock, windowFrame) == 18);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInInitBlock, layerOrder) == 28);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInInitBlock, claimsTelescope) == 32);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInInitBlock, windowName) == 33);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInInitBlock, menuText) == 289);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInInitBlock, unused545) == 545);
ORVANTA_PLUG_IN_ASSERT(sizeof(PlugInInitBlock) == 804);

/* ---- Idle and click calls (selectors 8, 9) ----------------------------- */

/* An event: what, modifier bits, message, time in ticks (60 a second) and
   the point in global coordinates. */
typedef struct PlugInEventRecord {
    uint16_t what;
    uint16_t modifiers;
    uint32_t message;
    uint32_t when;
    int16_t v;
    int16_t h;
} PlugInEventRecord;

ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInEventRecord, what) == 0);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInEventRecord, modifiers) == 2);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInEventRecord, message) == 4);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInEventRecord, when) == 8);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInEventRecord, v) == 12);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInEventRecord, h) == 14);
ORVANTA_PLUG_IN_ASSERT(sizeof(PlugInEventRecord) == 16);

typedef struct PlugInCallBlock {
    const PlugInEventRecord *event;
    uint8_t request;            /* out: PlugInRequest (host 0) */
    uint8_t redrawWindow;       /* out: the window's content is drawn again (host 0) */
    int16_t localV;             /* selector 9: the click in the window's */
    int16_t localH;             /* content; 0 for selector 8 */
    uint8_t pad14[2];
    const void *requestData;    /* out: the request's block */
} PlugInCallBlock;

ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInCallBlock, event) == 0);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInCallBlock, request) == 8);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInCallBlock, redrawWindow) == 9);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInCallBlock, localV) == 10);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInCallBlock, localH) == 12);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInCallBlock, requestData) == 16);
ORVANTA_PLUG_IN_ASSERT(sizeof(PlugInCallBlock) == 24);

/* ---- Window (selectors 2, 3) ------------------------------------------ */

typedef struct PlugInWindowRecord {
    uint64_t windowToken;       /* non-zero, fixed for the window's life */
    PlugInRect content;         /* 0, 0, height, width */
} PlugInWindowRecord;

ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInWindowRecord, windowToken) == 0);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInWindowRecord, content) == 8);
ORVANTA_PLUG_IN_ASSERT(sizeof(PlugInWindowRecord) == 16);

/* The window's content as an image to draw into; only the rectangles need
   drawing. Valid during the call. */
typedef struct PlugInWindowDrawBlock {
    void *pixels;
    int32_t width;
    int32_t height;
    int32_t bytesPerRow;
    int32_t pixelFormat;        /* kPlugInPixelFormat32 */
    PlugInRect bounds;          /* of the area to draw */
    int32_t rectangleCount;     /* at least 1 */
    uint8_t pad36[4];
    const PlugInRect *rectangles;
} PlugInWindowDrawBlock;

ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInWindowDrawBlock, pixels) == 0);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInWindowDrawBlock, width) == 8);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInWindowDrawBlock, height) == 12);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInWindowDrawBlock, bytesPerRow) == 16);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInWindowDrawBlock, pixelFormat) == 20);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInWindowDrawBlock, bounds) == 24);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInWindowDrawBlock, rectangleCount) == 32);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInWindowDrawBlock, rectangles) == 40);
ORVANTA_PLUG_IN_ASSERT(sizeof(PlugInWindowDrawBlock) == 48);

/* ---- Host service requests (selectors 8, 9; 25) ----------------------- */

typedef struct PlugInLocationRequest {
    PlugInStr256 name;          /* at most 31 characters are kept */
    double latitude;
    double longitude;
    double elevation;           /* metres */
    int32_t zoneOffset;         /* seconds */
    uint8_t pad284[4];
} PlugInLocationRequest;

ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInLocationRequest, name) == 0);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInLocationRequest, latitude) == 256);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInLocationRequest, longitude) == 264);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInLocationRequest, elevation) == 272);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInLocationRequest, zoneOffset) == 280);
ORVANTA_PLUG_IN_ASSERT(sizeof(PlugInLocationRequest) == 288);

typedef struct PlugInAimRequest {
    double longitude;           /* right ascension for the equatorial aim */
    double latitude;            /* declination for the equatorial aim */
    uint8_t usePan;             /* pan is given; else the user's preference */
    uint8_t pan;
    uint8_t setFieldOfView;     /* fieldOfView is given; else the scale stays */
    uint8_t pad19[5];
    double fieldOfView;         /* across the view */
} PlugInAimRequest;

ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInAimRequest, longitude) == 0);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInAimRequest, latitude) == 8);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInAimRequest, usePan) == 16);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInAimRequest, pan) == 17);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInAimRequest, setFieldOfView) == 18);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInAimRequest, fieldOfView) == 24);
ORVANTA_PLUG_IN_ASSERT(sizeof(PlugInAimRequest) == 32);

typedef struct PlugInFindRequest {
    PlugInStr256 name;
    uint8_t again;              /* continue the last search */
    uint8_t optionsGiven;       /* pan and magnify below are given */
    uint8_t pan;
    uint8_t magnify;
} PlugInFindRequest;

ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInFindRequest, name) == 0);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInFindRequest, again) == 256);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInFindRequest, optionsGiven) == 257);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInFindRequest, pan) == 258);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInFindRequest, magnify) == 259);
ORVANTA_PLUG_IN_ASSERT(sizeof(PlugInFindRequest) == 260);

/* ---- The front view (selectors 5, 6, 29, 30) -------------------------- */

typedef struct PlugInViewRecord {
    double longitude;           /* 2 pi minus the centre's longitude in the
                                   sky's orientation frame */
    double latitude;            /* the centre's latitude in that frame */
    double scale;               /* pixels per radian */
    double rightAscension;      /* the centre, equatorial */
    double declination;
} PlugInViewRecord;

ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInViewRecord, longitude) == 0);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInViewRecord, latitude) == 8);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInViewRecord, scale) == 16);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInViewRecord, rightAscension) == 24);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInViewRecord, declination) == 32);
ORVANTA_PLUG_IN_ASSERT(sizeof(PlugInViewRecord) == 40);

/* ---- An object of the sky (selectors 11, 12; in 14, 15, 17) ----------- */

/* Reals of an object without a value. */
#define ORVANTA_PLUG_IN_NO_VALUE (-99999.9)

typedef struct PlugInObjectInfo {
    PlugInStr256 name;
    int16_t kind;               /* the layer kind number */
    PlugInStr256 constellation;
    uint8_t pad514[6];
    double localLongitude;      /* 2 pi minus the longitude, horizon frame */
    double localLatitude;
    double rightAscension;
    double declination;
    PlugInStr256 kindText;
    double magnitude;           /* ORVANTA_PLUG_IN_NO_VALUE when none */
    double angularSize;         /* ORVANTA_PLUG_IN_NO_VALUE when none */
    PlugInStr256 displayName;   /* as the layer's label options show it */
    int32_t identityCode;
    int32_t layerTypeId;
    const void *selectionToken;
    const void *skyStateToken;
    uint8_t catalogueObject;    /* 0 for a bare sky point */
    uint8_t pad1105[7];
} PlugInObjectInfo;

ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectInfo, name) == 0);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectInfo, kind) == 256);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectInfo, constellation) == 258);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectInfo, localLongitude) == 520);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectInfo, localLatitude) == 528);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectInfo, rightAscension) == 536);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectInfo, declination) == 544);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectInfo, kindText) == 552);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectInfo, magnitude) == 808);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectInfo, angularSize) == 816);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectInfo, displayName) == 824);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectInfo, identityCode) == 1080);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectInfo, layerTypeId) == 1084);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectInfo, selectionToken) == 1088);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectInfo, skyStateToken) == 1096);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectInfo, catalogueObject) == 1104);
ORVANTA_PLUG_IN_ASSERT(sizeof(PlugInObjectInfo) == 1112);

/* ---- Context menu (selectors 14, 15) ----------------------------------- */

enum { kPlugInContextMenuItemLimit = 16 };

typedef struct PlugInMenuItem {
    int32_t command;            /* items with a command of 0 or less are left out */
    uint8_t separator;
    PlugInStr256 text;          /* taken literally */
    uint8_t pad261[3];
} PlugInMenuItem;

ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInMenuItem, command) == 0);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInMenuItem, separator) == 4);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInMenuItem, text) == 5);
ORVANTA_PLUG_IN_ASSERT(sizeof(PlugInMenuItem) == 264);

typedef struct PlugInContextMenuBlock {
    PlugInObjectInfo object;    /* no meaning when the menu is for no object */
    uint8_t isSelection;
    uint8_t pad1113[3];
    int32_t itemCount;          /* host 0; out, at most 16 are taken */
    const void *hostMenuToken;
    PlugInMenuItem items[kPlugInContextMenuItemLimit];
} PlugInContextMenuBlock;

ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInContextMenuBlock, object) == 0);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInContextMenuBlock, isSelection) == 1112);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInContextMenuBlock, itemCount) == 1116);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInContextMenuBlock, hostMenuToken) == 1120);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInContextMenuBlock, items) == 1128);
ORVANTA_PLUG_IN_ASSERT(sizeof(PlugInContextMenuBlock) == 5352);

typedef struct PlugInContextCommandBlock {
    uint8_t handled;            /* out: the host does nothing more */
    uint8_t pad1[7];
    PlugInObjectInfo object;
    uint8_t isSelection;
    uint8_t pad1121;
    int16_t itemPosition;
    int32_t command;
} PlugInContextCommandBlock;

ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInContextCommandBlock, handled) == 0);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInContextCommandBlock, object) == 8);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInContextCommandBlock, isSelection) == 1120);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInContextCommandBlock, itemPosition) == 1122);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInContextCommandBlock, command) == 1124);
ORVANTA_PLUG_IN_ASSERT(sizeof(PlugInContextCommandBlock) == 1128);

/* ---- Drops (selectors 16, 17) ----------------------------------------- */

typedef struct PlugInDropQueryBlock {
    const void *dragToken;
    int32_t value;
    uint8_t accepts;            /* out */
    uint8_t takesOver;          /* out: the plug-in shows the feedback */
    uint8_t pad14[2];
} PlugInDropQueryBlock;

ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInDropQueryBlock, dragToken) == 0);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInDropQueryBlock, value) == 8);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInDropQueryBlock, accepts) == 12);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInDropQueryBlock, takesOver) == 13);
ORVANTA_PLUG_IN_ASSERT(sizeof(PlugInDropQueryBlock) == 16);

typedef struct PlugInDropBlock {
    const void *dragToken;
    int32_t value;
    uint8_t objectUnderPoint;   /* object below holds meaning */
    uint8_t pad13[3];
    PlugInObjectInfo object;
} PlugInDropBlock;

ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInDropBlock, dragToken) == 0);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInDropBlock, value) == 8);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInDropBlock, objectUnderPoint) == 12);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInDropBlock, object) == 16);
ORVANTA_PLUG_IN_ASSERT(sizeof(PlugInDropBlock) == 1128);

/* ---- Object tests (selector 18) --------------------------------------- */

/* One object as the sky draws it: 64 bytes, cleared (magnitude 999) before
   a drawing layer fills the fields it has. */
typedef struct PlugInObjectRecord {
    int32_t direction[3];       /* x, y, z as 1.31 fractions */
    uint32_t identityCode;
    int32_t layerId;
    int32_t accepted;           /* in: an earlier test accepted the object;
                                   out: non-zero marks it */
    int32_t catalogueNumber;
    uint32_t typeCode;          /* ' SAO', ' HUB', 'PlId' */
    int32_t kind;               /* 'Zodi' for a zodiac constellation */
    int32_t magnitude;          /* hundredths; 999 when none */
    int32_t colourIndex;        /* hundredths */
    int32_t spectralCode;
    int32_t distance;
    int16_t screenV;
    int16_t screenH;
    int32_t reserved56[2];
} PlugInObjectRecord;

ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectRecord, direction) == 0);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectRecord, identityCode) == 12);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectRecord, layerId) == 16);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectRecord, accepted) == 20);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectRecord, catalogueNumber) == 24);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectRecord, typeCode) == 28);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectRecord, kind) == 32);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectRecord, magnitude) == 36);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectRecord, colourIndex) == 40);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectRecord, spectralCode) == 44);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectRecord, distance) == 48);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectRecord, screenV) == 52);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectRecord, screenH) == 54);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectRecord, reserved56) == 56);
ORVANTA_PLUG_IN_ASSERT(sizeof(PlugInObjectRecord) == 64);

typedef void (*PlugInObjectTest)(PlugInObjectRecord *record);
/* Asked at the start of each drawing pass; non-zero runs the object test in
   that pass. */
typedef uint8_t (*PlugInPassTest)(void);

typedef struct PlugInObjectTestBlock {
    int32_t unused0;            /* 0, not read */
    uint8_t pad4[4];
    PlugInObjectTest objectTest; /* out (host null): null takes no part */
    PlugInPassTest passTest;    /* out (host null) */
} PlugInObjectTestBlock;

ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectTestBlock, unused0) == 0);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectTestBlock, objectTest) == 8);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInObjectTestBlock, passTest) == 16);
ORVANTA_PLUG_IN_ASSERT(sizeof(PlugInObjectTestBlock) == 24);

/* ---- Find (selector 19) ----------------------------------------------- */

typedef struct PlugInFindBlock {
    PlugInStr256 text;          /* upper-cased */
    uint8_t answered;           /* out: the search goes on with answer */
    PlugInStr256 answer;        /* out */
    uint8_t unused513[2];       /* host 0 */
} PlugInFindBlock;

ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInFindBlock, text) == 0);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInFindBlock, answered) == 256);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInFindBlock, answer) == 257);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInFindBlock, unused513) == 513);
ORVANTA_PLUG_IN_ASSERT(sizeof(PlugInFindBlock) == 515);

/* ---- A plug-in's sky layer (selectors 10, 21) ------------------------- */

/* Pixel (0, 0) is the top-left corner of viewRect. Valid during the call. */
typedef struct PlugInLayerDrawBlock {
    PlugInRect viewRect;
    uint8_t fast;               /* while dragging or animating */
    uint8_t pad9[7];
    double longitude;           /* 2 pi minus the centre's longitude in the
                                   orientation frame */
    double latitude;
    double scale;               /* pixels per radian */
    void *pixels;
    double rightAscension;      /* the centre, equatorial */
    double declination;
    int32_t width;
    int32_t height;
    int32_t bytesPerRow;
    int32_t pixelFormat;        /* kPlugInPixelFormat32 */
    const void *skyViewToken;
} PlugInLayerDrawBlock;

ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInLayerDrawBlock, viewRect) == 0);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInLayerDrawBlock, fast) == 8);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInLayerDrawBlock, longitude) == 16);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInLayerDrawBlock, latitude) == 24);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInLayerDrawBlock, scale) == 32);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInLayerDrawBlock, pixels) == 40);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInLayerDrawBlock, rightAscension) == 48);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInLayerDrawBlock, declination) == 56);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInLayerDrawBlock, width) == 64);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInLayerDrawBlock, height) == 68);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInLayerDrawBlock, bytesPerRow) == 72);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInLayerDrawBlock, pixelFormat) == 76);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInLayerDrawBlock, skyViewToken) == 80);
ORVANTA_PLUG_IN_ASSERT(sizeof(PlugInLayerDrawBlock) == 88);

/* The host fills the defaults (none returned, a circle, the last object, the
   view's centre, 1 degree, the view's scale, red, no label); the plug-in
   overwrites what it draws. */
typedef struct PlugInLayerObject {
    uint8_t returned;           /* out: 1 = an object; else the drawing ends */
    uint8_t box;                /* out: a box instead of a circle */
    uint8_t pad2[2];
    uint8_t last;               /* out: clear to be asked again */
    uint8_t pad5[3];
    double rightAscension;
    double declination;
    double size;                /* circle's diameter, box's height */
    double width;               /* box's width in right ascension */
    double unused40;
    double unused48;            /* the view's scale; not read back */
    uint16_t colour[3];         /* red, green, blue */
    PlugInStr256 label;         /* drawn under the object */
    uint8_t pad318[2];
} PlugInLayerObject;

ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInLayerObject, returned) == 0);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInLayerObject, box) == 1);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInLayerObject, last) == 4);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInLayerObject, rightAscension) == 8);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInLayerObject, declination) == 16);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInLayerObject, size) == 24);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInLayerObject, width) == 32);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInLayerObject, unused40) == 40);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInLayerObject, unused48) == 48);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInLayerObject, colour) == 56);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInLayerObject, label) == 62);
ORVANTA_PLUG_IN_ASSERT(sizeof(PlugInLayerObject) == 320);

/* ---- Telescope menu (selector 22) ------------------------------------- */

typedef struct PlugInCommandStatusBlock {
    int32_t command;            /* 8200 to 8207 */
    uint8_t enabled;            /* out (host 0) */
    uint8_t checked;            /* out (host 0) */
    PlugInStr256 text;          /* in: the item's text; out: the text shown */
    uint8_t pad262[2];
} PlugInCommandStatusBlock;

ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInCommandStatusBlock, command) == 0);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInCommandStatusBlock, enabled) == 4);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInCommandStatusBlock, checked) == 5);
ORVANTA_PLUG_IN_ASSERT(offsetof(PlugInCommandStatusBlock, text) == 6);
ORVANTA_PLUG_IN_ASSERT(sizeof(PlugInCommandStatusBlock) == 264);

#ifdef __cplusplus
}
#endif

#undef ORVANTA_PLUG_IN_ASSERT

#endif
