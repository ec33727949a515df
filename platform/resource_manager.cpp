/*
 * Keeps open resource files in one process-wide chain and hands their resources out as handles.
 * Opening reads a file whole and indexes it by type and id; a look-up walks from the current file
 * to older ones and fills a handle from the indexed bytes. A second table leads from a handle back
 * to its resource, and both tables must be kept in step. Additions and removals change memory and
 * mark the file; updating or closing it encodes a new image, replaces the file on disk and, after
 * success, indexes the new bytes.
 */
#include "platform/resource_manager.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "platform/big_endian_reader.h"
#include "platform/file_replacement.h"
#include "platform/resource_file_reading.h"
#include "platform/resource_image.h"

namespace platform {

namespace {

using ResourceKey = std::pair<FourCC, std::int16_t>;

struct Resource {
    std::optional<std::string> name;
    std::uint8_t attributes = 0;
    // Where the bytes are: in the file as it was read, or, for a resource
    // added since then, in its handle (or `kept` once that handle has gone).
    bool added = false;
    // Counts from the front of OpenResFile::bytes, so it fits just the image it was decoded from;
    // IndexFile sets it anew after a write.
    std::size_t fileOffset = 0;
    std::uint32_t fileLength = 0;
    std::vector<std::uint8_t> kept;
    Handle handle = nullptr;
    // Kept apart from the handle's size: a handle given out with loading off and a loaded resource
    // of zero bytes both have size 0, but the first still has to be filled.
    bool loaded = false;
};

// Held through a unique_ptr in the chain, so its address, and the path pointer that
// ResourceFilePath gives out, stay valid while other files open and close.
struct OpenResFile {
    FileRef ref = 0;
    std::filesystem::path path;   // canonical, so a second opening is recognised
    // May go from false to true when the file is opened again with write access; no later opening
    // turns it back.
    bool writable = false;
    // Set by AddResource and RemoveResource, cleared once the new image has replaced the file.
    bool changed = false;
    ResourceFileBytes bytes;
    // The map's order makes the encoder's input, searches by name and listings run by type, then
    // id.
    std::map<ResourceKey, Resource> resources;
};

struct ResourceOfHandle {
    FileRef file = 0;
    ResourceKey key;
};

struct Chain {
    std::vector<std::unique_ptr<OpenResFile>> files;   // oldest first
    // 0 means no file, which cannot clash with an open one because OpenResourceFile refuses
    // reference numbers of 0 or below.
    FileRef current = 0;
    bool load = true;
    ErrorCode lastError = kNoError;
    std::unordered_map<Handle, ResourceOfHandle> handles;
    std::uint64_t serial = 0;
};

// The function-local static is built on first use, so callers do not depend on the initialisation
// order of globals in different source files.
Chain& TheChain()
{
    static Chain chain;
    return chain;
}

// Hands the error back so that a function returning an ErrorCode can record it and return it in
// one statement.
ErrorCode ReportResult(ErrorCode error)
{
    TheChain().lastError = error;
    return error;
}

// Marks that look-ups may answer differently from now on.
void NoteChainChanged()
{
    ++TheChain().serial;
}

// Answers null for 0 as well, which is how AddResource notices that no file is current.
OpenResFile* FindFile(FileRef ref)
{
    for (const auto& file : TheChain().files) {
        if (file->ref == ref) {
            return file.get();
        }
    }
    return nullptr;
}

// Reaches entries through operator[], so after a write an existing resource keeps its handle and
// loaded flag while its place in the new image is recorded. An added resource becomes an ordinary
// one here: later edits to its handle no longer reach the file.
void IndexFile(OpenResFile& file, std::vector<ResourceLocation>&& locations)
{
    for (ResourceLocation& location : locations) {
        Resource& resource = file.resources[{location.type, location.id}];
        resource.name = std::move(location.name);
        resource.attributes = location.attributes;
        resource.added = false;
        resource.kept.clear();
        resource.fileOffset = location.dataOffset;
        resource.fileLength = location.dataLength;
    }
}

// The resource's bytes as the file holds them, or as they wait to be written.
std::pair<const std::uint8_t*, std::size_t> StoredBytes(const OpenResFile& file, const Resource& resource)
{
    if (!resource.added) {
        return {file.bytes.data() + resource.fileOffset, resource.fileLength};
    }
    // The live handle goes before `kept`, so edits made to it after AddResource are part of the
    // next write.
    if (resource.handle != nullptr) {
        return {reinterpret_cast<const std::uint8_t*>(*resource.handle),
                static_cast<std::size_t>(HandleSize(resource.handle))};
    }
    return {resource.kept.data(), resource.kept.size()};
}

// The bytes a reader sees now: a loaded handle's contents, else the stored ones.
std::pair<const std::uint8_t*, std::size_t> CurrentBytes(const OpenResFile& file, const Resource& resource)
{
    if (resource.handle != nullptr && resource.loaded && !IsHandleEmpty(resource.handle)) {
        return {reinterpret_cast<const std::uint8_t*>(*resource.handle),
                static_cast<std::size_t>(HandleSize(resource.handle))};
    }
    return StoredBytes(file, resource);
}

// Copies the stored bytes into the handle.
bool FillHandle(const OpenResFile& file, const Resource& resource, Handle handle)
{
    const auto [source, size] = StoredBytes(file, resource);
    // Tested before the narrowing to 32 bits, so an oversized length is reported rather than
    // wrapped.
    if (size > static_cast<std::size_t>(kMaxMemoryBlockSize)) {
        ReportResult(kErrOutOfMemory);
        return false;
    }
    const auto length = static_cast<std::int32_t>(size);
    // An emptied handle needs a new block, any other has its block resized; the caller's handle
    // value stays the same in both cases.
    const bool sized = IsHandleEmpty(handle) ? ReallocateHandle(handle, length) : ResizeHandle(handle, length);
    if (!sized) {
        ReportResult(LastMemoryError());
        return false;
    }
    // memcpy must not be given a null pointer even for zero bytes, and an empty vector may answer
    // null from data().
    if (size > 0) {
        std::memcpy(*handle, source, size);
    }
    return true;
}

Handle HandleFor(OpenResFile& file, const ResourceKey& key, Resource& resource)
{
    Chain& chain = TheChain();
    if (resource.handle == nullptr) {
        Handle handle = AllocateHandle(0);
        if (handle == nullptr) {
            ReportResult(LastMemoryError());
            return nullptr;
        }
        // Filled before it is registered, so on failure the handle can be freed while no table
        // refers to it. FillHandle has already recorded the error.
        if (chain.load && !FillHandle(file, resource, handle)) {
            FreeHandle(handle);
            return nullptr;
        }
        MarkResource(handle, true);
        resource.handle = handle;
        resource.loaded = chain.load;
        chain.handles[handle] = {file.ref, key};
    } else if (chain.load && (!resource.loaded || IsHandleEmpty(resource.handle))) {
        // Refills the existing handle in place, so callers that kept it from an earlier look-up
        // see the data too.
        if (!FillHandle(file, resource, resource.handle)) {
            return nullptr;
        }
        resource.loaded = true;
    }
    ReportResult(kNoError);
    return resource.handle;
}

// The files a look-up searches, current first.
std::vector<OpenResFile*> SearchOrder(bool currentOnly)
{
    Chain& chain = TheChain();
    std::vector<OpenResFile*> order;
    // With files 1, 2 and 3 opened in that order and 2 current, the outer loop passes over 3 and
    // the inner loop collects 2, then 1. With currentOnly it stops after 2.
    for (auto it = chain.files.rbegin(); it != chain.files.rend(); ++it) {
        if ((*it)->ref == chain.current) {
            for (; it != chain.files.rend() && (order.empty() || !currentOnly); ++it) {
                order.push_back(it->get());
            }
            // The inner loop has advanced the shared iterator, perhaps to rend(), so the outer
            // loop must not step it again.
            break;
        }
    }
    return order;
}

Handle LookUp(FourCC type, std::int16_t id, bool currentOnly)
{
    if (TheChain().files.empty()) {
        ReportResult(kErrResourceFileNotFound);
        return nullptr;
    }
    for (OpenResFile* file : SearchOrder(currentOnly)) {
        const auto found = file->resources.find({type, id});
        if (found != file->resources.end()) {
            // The first file holding the pair decides: if its handle cannot be made or filled, the
            // answer is null with the memory error, and older files are not tried.
            return HandleFor(*file, found->first, found->second);
        }
    }
    ReportResult(kErrResourceNotFound);
    return nullptr;
}

// Forgets a resource handle; keeps an added resource's bytes for the update.
Resource* TakeHandle(Handle handle, OpenResFile** owner)
{
    Chain& chain = TheChain();
    const auto found = chain.handles.find(handle);
    if (found == chain.handles.end()) {
        return nullptr;
    }
    OpenResFile* file = FindFile(found->second.file);
    // at() finds the entry because RemoveResource takes the handle before erasing the resource,
    // and CloseResourceFile drops a file's handles from the table along with the file.
    Resource& resource = file->resources.at(found->second.key);
    if (resource.added) {
        // Must run while resource.handle is still set, since StoredBytes reads an added resource's
        // bytes from there.
        const auto [bytes, size] = StoredBytes(*file, resource);
        resource.kept.assign(bytes, bytes + size);
    }
    resource.handle = nullptr;
    resource.loaded = false;
    chain.handles.erase(found);
    MarkResource(handle, false);
    if (owner != nullptr) {
        *owner = file;
    }
    // The handle itself is not freed here: ReleaseResource frees it, while detaching and removing
    // leave it to the caller.
    return &resource;
}

// The file's bytes, index and changed flag stay as they are until the replacement has succeeded,
// so after an error a later update tries the same write again.
ErrorCode WriteChanges(OpenResFile& file)
{
    if (!file.changed) {
        return kNoError;
    }
    if (!file.writable) {
        return kErrResourceNotAdded;
    }
    std::vector<ResourceEntry> entries;
    entries.reserve(file.resources.size());
    for (const auto& [key, resource] : file.resources) {
        ResourceEntry entry;
        entry.type = key.first;
        entry.id = key.second;
        entry.name = resource.name;
        entry.attributes = resource.attributes;
        const auto [bytes, size] = StoredBytes(file, resource);
        entry.data.assign(bytes, bytes + size);
        entries.push_back(std::move(entry));
    }
    std::vector<std::uint8_t> bytes;
    if (const ErrorCode error = EncodeResourceFile(entries, bytes); error != kNoError) {
        return error;
    }
    // The finished image holds the same data, so the copies are dropped before the write to save
    // memory.
    entries.clear();
    if (const ErrorCode error = ReplaceFileWith(file.path, bytes.data(), static_cast<std::int64_t>(bytes.size()));
        error != kNoError) {
        return error;
    }
    std::vector<ResourceLocation> locations;
    // Runs while `bytes` still owns the image, because the next statement moves it away. The
    // offsets count from the image's start and so hold in file.bytes as well.
    DecodeResourceIndex(bytes.data(), bytes.size(), locations);
    file.bytes = ResourceFileBytes(std::move(bytes));
    IndexFile(file, std::move(locations));
    file.changed = false;
    NoteChainChanged();
    return kNoError;
}

// Folds just A to Z, so the answer does not depend on the locale. The length test keeps the start
// of the compared tail inside the name.
bool HasSuffixIgnoringCase(const std::string& name, std::string_view suffix)
{
    if (name.size() < suffix.size()) {
        return false;
    }
    return std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) {
                          const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
                          return lower(a) == lower(b);
                      });
}

// Appends instead of replacing the extension: "a.mov" becomes "a.mov.qtr".
std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix)
{
    return std::filesystem::path(path.native() + suffix);
}

// When the path cannot be resolved, the absolute path stands in, with symbolic links left
// unresolved.
std::filesystem::path CanonicalOrSame(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::canonical(path, error);
    return error ? std::filesystem::absolute(path, error) : canonical;
}

// Where the resources of `path` are, following the companion rules; on
// failure answers the error and leaves `found` empty.
ErrorCode LocateResourceFile(const std::filesystem::path& path, std::filesystem::path& found, ResourceFileRead& read)
{
    ResourceFileRead itself = ReadResourceFileAt(path);
    if (itself.kind == ResourceFileKind::Valid) {
        found = path;
        read = std::move(itself);
        return kNoError;
    }
    // The order decides which companion wins when both exist. One that is present but not valid
    // ends the search with its own error, so a damaged ".qtr" is not passed over for a valid
    // ".#RES".
    for (const char* suffix : {".qtr", ".#RES"}) {
        const std::filesystem::path companion = WithSuffix(path, suffix);
        ResourceFileRead candidate = ReadResourceFileAt(companion);
        if (candidate.kind == ResourceFileKind::Valid) {
            found = companion;
            read = std::move(candidate);
            return kNoError;
        }
        if (candidate.kind != ResourceFileKind::Missing) {
            return candidate.error;
        }
    }
    if (itself.kind != ResourceFileKind::NotResources) {
        return itself.error;
    }
    // A file named as a companion was the one found; any other is a data file
    // without resources.
    return IsResourceCompanionName(path) ? kErrResourceFileDamaged : kErrFileNotFound;
}

} // namespace

bool IsResourceCompanionName(const std::filesystem::path& path)
{
    const std::string name = path.filename().native();
    return HasSuffixIgnoringCase(name, ".qtr") || HasSuffixIgnoringCase(name, ".#res");
}

std::filesystem::path ResourceCompanionPath(const std::filesystem::path& path)
{
    return IsResourceCompanionName(path) ? path : WithSuffix(path, ".qtr");
}

FileRef OpenResourceFile(const FileSpec& spec, std::int8_t permission)
{
    if (permission < 0 || permission > 3) {
        ReportResult(kErrBadParameter);
        return -1;
    }
    if (spec.path.empty()) {
        ReportResult(kErrBadName);
        return -1;
    }
    std::filesystem::path found;
    ResourceFileRead read;
    if (const ErrorCode error = LocateResourceFile(spec.path, found, read); error != kNoError) {
        ReportResult(error);
        return -1;
    }
    const std::filesystem::path canonical = CanonicalOrSame(found);
    // Permission 1 opens for reading alone and 2 or 3 insist on writing. With 0 the file becomes
    // writable if access allows, and otherwise opens read-only without an error.
    const ErrorCode writeAccess = permission == 1 ? kErrWrongPermission : ResourceFileWriteAccess(canonical);
    Chain& chain = TheChain();
    for (const auto& file : chain.files) {
        // A file already open keeps its index, handles and pending changes; the copy just read
        // from disk is dropped.
        if (file->path == canonical) {
            file->writable = file->writable || writeAccess == kNoError;
            chain.current = file->ref;
            NoteChainChanged();
            ReportResult(kNoError);
            return file->ref;
        }
    }
    if (permission >= 2 && writeAccess != kNoError) {
        ReportResult(writeAccess);
        return -1;
    }
    const FileRef ref = NextReferenceNumber();
    if (ref <= 0) {
        ReportResult(kErrTooManyFilesOpen);
        return -1;
    }
    auto file = std::make_unique<OpenResFile>();
    file->ref = ref;
    file->path = canonical;
    file->writable = writeAccess == kNoError;
    file->bytes = std::move(read.bytes);
    IndexFile(*file, std::move(read.locations));
    chain.files.push_back(std::move(file));
    chain.current = ref;
    NoteChainChanged();
    ReportResult(kNoError);
    return ref;
}

ErrorCode CreateResourceFile(const FileSpec& spec)
{
    if (spec.path.empty()) {
        return ReportResult(kErrBadName);
    }
    // Exclusive creation: an existing entry of that name answers
    // kErrDuplicateName and is left as it is.
    FileSpec target;
    target.path = ResourceCompanionPath(spec.path);
    if (const ErrorCode error = CreateFile(target); error != kNoError) {
        return ReportResult(error);
    }
    std::vector<std::uint8_t> bytes;
    EncodeResourceFile({}, bytes);
    if (const ErrorCode error = ReplaceFileWith(target.path, bytes.data(), static_cast<std::int64_t>(bytes.size()));
        error != kNoError) {
        // Without this, the entry made by CreateFile would remain and the next attempt would
        // answer kErrDuplicateName.
        DeleteFile(target);
        return ReportResult(error);
    }
    return ReportResult(kNoError);
}

void CloseResourceFile(FileRef ref)
{
    Chain& chain = TheChain();
    const auto at = std::find_if(chain.files.begin(), chain.files.end(),
                                 [ref](const auto& file) { return file->ref == ref; });
    if (at == chain.files.end()) {
        ReportResult(kErrResourceFileNotFound);
        return;
    }
    OpenResFile& file = **at;
    // Comes before the handles are freed, since added resources are written from them. Closing
    // goes on even after an error, which is reported at the end.
    const ErrorCode error = WriteChanges(file);
    // Detached handles have already left their resources, so they are not freed here and stay with
    // their owners.
    for (auto& [key, resource] : file.resources) {
        if (resource.handle != nullptr) {
            chain.handles.erase(resource.handle);
            FreeHandle(resource.handle);
        }
    }
    chain.files.erase(at);
    ReleaseReferenceNumber(ref);
    if (chain.current == ref) {
        chain.current = chain.files.empty() ? 0 : chain.files.back()->ref;
    }
    NoteChainChanged();
    ReportResult(error);
}

FileRef CurrentResourceFile()
{
    ReportResult(kNoError);
    return TheChain().current;
}

void UseResourceFile(FileRef ref)
{
    if (FindFile(ref) == nullptr) {
        ReportResult(kErrResourceFileNotFound);
        return;
    }
    TheChain().current = ref;
    NoteChainChanged();
    ReportResult(kNoError);
}

const std::filesystem::path* ResourceFilePath(FileRef ref)
{
    const OpenResFile* file = FindFile(ref);
    return file != nullptr ? &file->path : nullptr;
}

Handle LookUpResource(FourCC type, std::int16_t id)
{
    return LookUp(type, id, false);
}

Handle LookUpResourceInCurrentFile(FourCC type, std::int16_t id)
{
    return LookUp(type, id, true);
}

Handle LookUpNamedResource(FourCC type, std::string_view name)
{
    if (TheChain().files.empty()) {
        ReportResult(kErrResourceFileNotFound);
        return nullptr;
    }
    for (OpenResFile* file : SearchOrder(false)) {
        for (auto& [key, resource] : file->resources) {
            // Entries come in key order, so among equal names of one type in a file the lowest id
            // wins.
            if (key.first == type && resource.name && *resource.name == name) {
                return HandleFor(*file, key, resource);
            }
        }
    }
    ReportResult(kErrResourceNotFound);
    return nullptr;
}

// One switch serves the whole chain and is read at look-up time; handles already filled keep their
// data when it goes off.
void SetResourceLoading(bool load)
{
    TheChain().load = load;
    ReportResult(kNoError);
}

bool ResourceLoading()
{
    return TheChain().load;
}

std::string IndexedString(std::int16_t listId, std::int16_t index)
{
    const ResourceKey key{MakeFourCC("STR#"), listId};
    for (const OpenResFile* file : SearchOrder(false)) {
        const auto found = file->resources.find(key);
        if (found == file->resources.end()) {
            continue;
        }
        // Recorded before the index is checked, so an index out of range gives an empty string
        // without an error. The first file holding the list decides, even if an older file has a
        // longer one.
        ReportResult(kNoError);
        const auto [bytes, size] = CurrentBytes(*file, found->second);
        BigEndianReader list(bytes, size);
        const std::uint16_t count = list.Read16();
        if (index < 1 || list.Failed() || index > count) {
            return {};
        }
        // For index 3 this runs twice, each time reading a length byte and skipping that many
        // bytes, which leaves the reader at the third string's length byte.
        for (int item = 1; item < index && !list.AtEnd(); ++item) {
            list.Skip(list.Read8());
        }
        if (list.Failed() || list.AtEnd()) {
            return {};
        }
        // The last string may claim more bytes than the list holds.
        const std::uint8_t length = list.Read8();
        // A string claiming 200 bytes with 50 left in the list gives those 50.
        return list.ReadText(std::min<std::size_t>(length, list.Remaining()));
    }
    ReportResult(kErrResourceNotFound);
    return {};
}

void IndexedString(unsigned char* buffer256, std::int16_t listId, std::int16_t index)
{
    const std::string text = IndexedString(listId, index);
    // The text's length was limited by a single byte, so it is at most 255 and fits behind the
    // length byte. Buffer bytes after the text are left untouched.
    buffer256[0] = static_cast<unsigned char>(text.size());
    std::memcpy(buffer256 + 1, text.data(), text.size());
}

void ReleaseResource(Handle handle)
{
    if (TakeHandle(handle, nullptr) == nullptr) {
        ReportResult(kErrResourceNotFound);
        return;
    }
    FreeHandle(handle);
    ReportResult(kNoError);
}

void DetachResource(Handle handle)
{
    ReportResult(TakeHandle(handle, nullptr) == nullptr ? kErrResourceNotFound : kNoError);
}

void AddResource(Handle handle, FourCC type, std::int16_t id, std::optional<std::string_view> name)
{
    Chain& chain = TheChain();
    OpenResFile* file = FindFile(chain.current);
    if (file == nullptr) {
        ReportResult(kErrResourceFileNotFound);
        return;
    }
    // A refusal comes before anything is changed, so the handle still belongs to the caller. After
    // success it belongs to the file, and closing the file frees it.
    const bool refused = handle == nullptr || chain.handles.count(handle) != 0 || !file->writable
        || file->resources.count({type, id}) != 0 || (name && name->size() > 255);
    if (refused) {
        ReportResult(kErrResourceNotAdded);
        return;
    }
    Resource& resource = file->resources[{type, id}];
    if (name) {
        resource.name.emplace(*name);
    }
    resource.added = true;
    resource.handle = handle;
    resource.loaded = true;
    MarkResource(handle, true);
    chain.handles[handle] = {file->ref, {type, id}};
    file->changed = true;
    NoteChainChanged();
    ReportResult(kNoError);
}

void RemoveResource(Handle handle)
{
    Chain& chain = TheChain();
    const auto found = chain.handles.find(handle);
    // FindFile cannot answer null here, because closing a file takes its handles out of the table.
    if (found == chain.handles.end() || !FindFile(found->second.file)->writable) {
        ReportResult(kErrResourceNotRemoved);
        return;
    }
    // Copied because TakeHandle erases the table entry that `found` points to.
    const ResourceKey key = found->second.key;
    OpenResFile* file = nullptr;
    TakeHandle(handle, &file);
    file->resources.erase(key);
    file->changed = true;
    NoteChainChanged();
    ReportResult(kNoError);
}

void UpdateResourceFile(FileRef ref)
{
    OpenResFile* file = FindFile(ref);
    ReportResult(file == nullptr ? kErrResourceFileNotFound : WriteChanges(*file));
}

ErrorCode LastResourceError()
{
    return TheChain().lastError;
}

std::uint64_t ResourceChainSerial()
{
    return TheChain().serial;
}

// Leaves the last resource error as it was, so it can be called before that error is read.
std::optional<ResourceIdentity> IdentifyResource(Handle handle)
{
    const auto& handles = TheChain().handles;
    const auto found = handles.find(handle);
    if (found == handles.end()) {
        return std::nullopt;
    }
    return ResourceIdentity{found->second.file, found->second.key.first, found->second.key.second};
}

ErrorCode ListResources(FileRef ref, std::vector<ResourceSummary>& resources)
{
    resources.clear();
    const OpenResFile* file = FindFile(ref);
    if (file == nullptr) {
        return ReportResult(kErrResourceFileNotFound);
    }
    for (const auto& [key, resource] : file->resources) {
        // Measures the stored bytes, so resizing the handle of a resource read from the file does
        // not alter its listed size.
        const auto stored = StoredBytes(*file, resource);
        resources.push_back({key.first, key.second, static_cast<std::uint32_t>(stored.second), resource.name});
    }
    return ReportResult(kNoError);
}

} // namespace platform
