#pragma once

#include <filesystem>

// The folder a user keeps documents in: the open and save dialogs of
// documents start there. It is the folder of the document file last opened
// or saved in this run of the program, else the home folder.
std::filesystem::path DocumentFolder();
// Notes the folder of a document's file as the one to start in.
void NoteDocumentFile(const std::filesystem::path& file);
// The home folder again, as at the program's start.
void ForgetDocumentFolderForTesting();
