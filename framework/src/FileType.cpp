/*
 * Holds a file type's names and codes, and records it in a process-wide registry the first time it
 * is converted to a string. Every setter clears the registered flag, so after a change the next
 * conversion appends a new registration with the current values. Earlier registrations stay in the
 * list. A mutex guards the registry, so FileTypeRegistrations can copy it from any thread.
 */
#include "fw/FileType.h"

#include <mutex>

namespace fw {

namespace {
std::mutex registryMutex;
std::vector<FileTypeRegistration> registrations;
}  // namespace

// Any change, even to the same value, marks the type unregistered again.
template <class T>
void FileType::Change(T& field, const T& value) {
    registered_ = false;
    field = value;
}

void FileType::SetName(const std::string& v) { Change(name_, v); }
void FileType::SetExtensions(const std::string& v) { Change(extensions_, v); }
void FileType::SetMacType(const std::string& v) { Change(macType_, v); }
void FileType::SetMacCreator(const std::string& v) { Change(macCreator_, v); }
void FileType::SetMimeType(const std::string& v) { Change(mimeType_, v); }
void FileType::SetImported(bool v) { Change(imported_, v); }
void FileType::SetConformsTo(const std::string& v) { Change(conformsTo_, v); }
void FileType::SetUTI(const std::string& v) { Change(uti_, v); }

// Only name, creator, type, extensions and UTI reach the registry. Repeated conversions with no
// change in between register once.
std::string FileType::Operator_Convert() {
    if (!registered_) {
        std::lock_guard lock(registryMutex);
        registrations.push_back({name_, macCreator_, macType_, extensions_, uti_});
        registered_ = true;
    }
    return name_;
}

// Returns a copy, so callers never hold the list while another thread appends.
std::vector<FileTypeRegistration> FileTypeRegistrations() {
    std::lock_guard lock(registryMutex);
    return registrations;
}

const ClassRecord& FileType::Lookup() {
    static const ClassRecord& record = RegisterClass({
        .name = "FileType",
        .super = &Object::Lookup(),
        .factory = [] { return std::make_shared<FileType>(); },
        .members = {{"Name", "", {}},
                    {"Extensions", "", {}},
                    {"MacType", "", {}},
                    {"MacCreator", "", {}},
                    {"MimeType", "", {}},
                    {"Imported", "", {}},
                    {"ConformsTo", "", {}},
                    {"Operator_Convert", "", {}}},
    });
    return record;
}
const ClassRecord& FileType::Class() const { return Lookup(); }

}  // namespace fw
