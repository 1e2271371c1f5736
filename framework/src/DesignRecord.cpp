/*
 * Turns design records into property settings on an object, and builds such records. A record is a
 * run of entries, each a property name, one blank, then a value whose encoding follows the
 * property's type: one byte for Boolean and FontUnits, four for Single and Color, eight for
 * Integer and Double, little-endian, and for String a four-byte byte count followed by UTF-8
 * bytes. DesignRecordWriter appends entries after checking each name and type against the target
 * class, and the internal Reader walks a record entry by entry against the same class.
 * RuntimeMassPropertySetter parses the whole record before setting anything, so a bad record
 * changes no property.
 */
#include "fw/DesignRecord.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "fw/Exceptions.h"
#include "fw/Utf8.h"

namespace fw {

namespace {

// A name begins with an ASCII letter or an underscore; digits may follow but never lead.
bool IsNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsNameChar(unsigned char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }

// The same rules the Reader enforces, so any name the writer accepts reads back. For example "_x1"
// passes, while "1x", "a-b" and "" fail.
bool IsValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxDesignRecordNameLength) return false;
    if (!IsNameStart(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name)
        if (!IsNameChar(static_cast<unsigned char>(c))) return false;
    return true;
}

// Renders one byte for messages, for example 0x0A as "0x0A"; eight bytes hold the longest output
// plus the terminator.
std::string HexByte(unsigned char c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "0x%02X", static_cast<unsigned>(c));
    return buffer;
}

// A name as far as it was read, safe to print: other bytes than name characters as \xNN.
std::string Printable(std::string_view bytes) {
    std::string out;
    // For example "a-b" comes out as "a\x2Db", so a damaged record cannot put control bytes or
    // quotes into an exception message.
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsNameChar(c)) {
            out += ch;
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned>(c));
            out += buffer;
        }
    }
    return out;
}

// Walks one record. Every read checks the bytes that remain first, so nothing outside the
// record is touched, whatever its counts say.
class Reader {
public:
    // Only the reference and the view are kept, so the class record and the record's bytes must
    // outlive the Reader.
    Reader(const ClassRecord& targetClass, std::string_view record)
        : class_(targetClass), record_(record) {}

    // Each pass reads one name and one value and moves pos_ past both. The loop ends only when
    // pos_ lands exactly on the end. Any short or malformed entry throws, so a partial list is
    // never returned, and an empty record gives an empty list.
    std::vector<DesignRecordEntry> Run() {
        std::vector<DesignRecordEntry> entries;
        while (pos_ < record_.size()) {
            // The entry number and offset are set before anything is read, so every Fail for this
            // entry names where it started. nameKnown_ keeps an earlier entry's name out of the
            // message.
            ++entryNumber_;
            entryOffset_ = pos_;
            name_ = {};
            nameKnown_ = false;
            ReadName();
            // The property decides how many value bytes follow, so a name the class does not know
            // leaves no way to find the next entry and must stop the parse.
            const PropertyDesc* property = class_.FindProperty(name_);
            if (!property) Fail("class " + class_.Name() + " has no property of that name");
            if (!property->set) Fail("property " + property->name + " cannot be set");
            PropertyValue value = ReadValue(property->type);
            // The name is copied into the entry because name_ only views the caller's bytes.
            entries.push_back({entryOffset_, std::string(name_), property, std::move(value)});
        }
        return entries;
    }

private:
    // Builds messages such as: design record for C: entry 2 "Width" at byte 9: problem.
    [[noreturn]] void Fail(const std::string& problem) const {
        std::string message =
            "design record for " + class_.Name() + ": entry " + std::to_string(entryNumber_);
        if (nameKnown_) message += " \"" + std::string(name_) + "\"";
        message += " at byte " + std::to_string(entryOffset_) + ": " + problem;
        throw DesignRecordException(message);
    }

    // pos_ never passes record_.size(), because every advance is checked against this value first,
    // so the subtraction cannot wrap.
    std::size_t Remaining() const { return record_.size() - pos_; }

    void ReadName() {
        // A valid name is at most kMaxDesignRecordNameLength bytes, so the blank must come
        // within one byte more; no hostile record makes this scan longer.
        const std::size_t limit = pos_ + std::min(Remaining(), kMaxDesignRecordNameLength + 1);
        std::size_t end = pos_;
        // The scan stops at the first blank, at limit, or at a byte that is no name character.
        // That last case fails right away with the byte and its offset.
        for (; end < limit && record_[end] != ' '; ++end) {
            const auto c = static_cast<unsigned char>(record_[end]);
            if (!IsNameChar(c)) {
                std::string problem = "byte " + HexByte(c) + " at byte " + std::to_string(end) +
                                      " is neither a name character nor the blank after a name";
                if (end > pos_) problem += " (name so far \"" + Printable(Slice(pos_, end)) + "\")";
                Fail(problem);
            }
        }
        const std::string_view name = Slice(pos_, end);
        // Reached only when no blank came within kMaxDesignRecordNameLength + 1 bytes, so end sits
        // one byte past the longest legal name. Just the first 16 bytes are quoted.
        if (name.size() > kMaxDesignRecordNameLength)
            Fail("name \"" + Printable(name.substr(0, 16)) + "...\" is longer than " +
                 std::to_string(kMaxDesignRecordNameLength) + " bytes");
        if (name.empty()) Fail("empty name");
        // A name that runs to the end of the record has no blank and no value after it.
        if (end == record_.size())
            Fail("the record ends after the name \"" + Printable(name) +
                 "\" where a blank and a value belong");
        // Checked last: a leading digit still passes IsNameChar in the scan above.
        if (!IsNameStart(static_cast<unsigned char>(name[0])))
            Fail("name \"" + Printable(name) + "\" does not begin with a letter or an underscore");
        name_ = name;
        nameKnown_ = true;
        // name_ keeps viewing record_, which stays alive for the whole parse.
        pos_ = end + 1;  // past the blank
    }

    std::string_view Slice(std::size_t from, std::size_t to) const {
        return record_.substr(from, to - from);
    }

    // `width` bytes at the current position as an unsigned little-endian number.
    std::uint64_t Unsigned(std::size_t width, const char* what) {
        // Fails before touching a byte, naming what was wanted and how many bytes were left.
        if (Remaining() < width)
            Fail(std::string(what) + " needs " + std::to_string(width) + " bytes at byte " +
                 std::to_string(pos_) + ", the record ends after " + std::to_string(Remaining()));
        std::uint64_t value = 0;
        // Little-endian: the bytes 01 02 give 0x0201, that is 513.
        for (std::size_t i = 0; i < width; ++i)
            value |= std::uint64_t{static_cast<unsigned char>(record_[pos_ + i])} << (8 * i);
        pos_ += width;
        return value;
    }

    PropertyValue ReadValue(PropertyType type) {
        switch (type) {
            case PropertyType::Boolean: {
                const std::size_t at = pos_;
                // at is kept because Unsigned has already advanced pos_ when the check below
                // fails.
                const auto byte = static_cast<unsigned char>(Unsigned(1, "Boolean value"));
                // Only 00 and 01 are accepted, so every Boolean value has exactly one encoding.
                if (byte > 1)
                    Fail("Boolean byte " + HexByte(byte) + " at byte " + std::to_string(at) +
                         " is neither 00 nor 01");
                return byte == 1;
            }
            case PropertyType::FontUnits:
                return static_cast<std::uint8_t>(Unsigned(1, "FontUnits value"));
            case PropertyType::Integer:
                // The eight bytes are taken as two's complement, so FF FF FF FF FF FF FF FF reads
                // as -1.
                return static_cast<std::int64_t>(Unsigned(8, "Integer value"));
            case PropertyType::Single: {
                // The bits are copied, not converted, matching the writer's IEEE 754 single
                // layout.
                const auto bits = static_cast<std::uint32_t>(Unsigned(4, "Single value"));
                float value;
                std::memcpy(&value, &bits, sizeof value);
                return value;
            }
            case PropertyType::Double: {
                const std::uint64_t bits = Unsigned(8, "Double value");
                double value;
                std::memcpy(&value, &bits, sizeof value);
                return value;
            }
            case PropertyType::Color:
                return fw::Color{static_cast<std::uint32_t>(Unsigned(4, "Color value"))};
            case PropertyType::String: {
                const std::size_t countAt = pos_;
                // Reading the count advances pos_ past it, so Remaining() below counts only the
                // text bytes. For example, a count of 5 with 3 bytes left fails.
                const std::uint64_t count = Unsigned(4, "String byte count");
                // Compared with what remains, never added to the position: no count wraps.
                if (count > Remaining())
                    Fail("String byte count " + std::to_string(count) + " at byte " +
                         std::to_string(countAt) + " runs past the end of the record (" +
                         std::to_string(Remaining()) + " bytes remain)");
                const std::string_view text = record_.substr(pos_, static_cast<std::size_t>(count));
                // Ill-formed UTF-8 refuses the record, naming its first bad byte.
                if (const std::size_t bad = utf8::FirstIllFormed(text);
                    bad != std::string_view::npos)
                    Fail("String value is not UTF-8 at byte " + std::to_string(pos_ + bad));
                // pos_ moves only once the text is known to be UTF-8.
                pos_ += text.size();
                return std::string(text);
            }
        }
        // Reached only for a type value that matches no case above.
        Fail("property of unknown type");
    }

    const ClassRecord& class_;
    std::string_view record_;
    std::size_t pos_ = 0;
    std::size_t entryNumber_ = 0;  // from 1
    std::size_t entryOffset_ = 0;
    std::string_view name_;
    bool nameKnown_ = false;
};

}  // namespace

// Every check runs before bytes_ grows, so a call that throws leaves the record as it was. The
// name must be valid, known to the class, settable, and of exactly the type being written.
void DesignRecordWriter::Name(std::string_view name, PropertyType type) {
    if (!IsValidName(name))
        throw InvalidArgumentException("\"" + Printable(name.substr(0, 80)) +
                                       "\" is not a design-record property name");
    const PropertyDesc* property = class_->FindProperty(name);
    if (!property)
        throw InvalidArgumentException("class " + class_->Name() +
                                       " has no design-time property \"" + std::string(name) +
                                       "\"");
    const std::string which = "property \"" + std::string(name) + "\" of class " + class_->Name();
    if (!property->set) throw InvalidArgumentException(which + " cannot be set");
    if (property->type != type)
        throw InvalidArgumentException(which + " is " + PropertyTypeName(property->type) +
                                       ", not " + PropertyTypeName(type));
    bytes_.append(name);
    bytes_ += ' ';
}

// The inverse of Reader::Unsigned: the low byte first, byteCount bytes, with higher bits beyond
// them dropped.
void DesignRecordWriter::Unsigned(std::uint64_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i) bytes_ += static_cast<char>((value >> (8 * i)) & 0xff);
}

DesignRecordWriter& DesignRecordWriter::Boolean(std::string_view name, bool value) {
    Name(name, PropertyType::Boolean);
    Unsigned(value ? 1 : 0, 1);
    return *this;
}

DesignRecordWriter& DesignRecordWriter::FontUnits(std::string_view name, std::uint8_t value) {
    Name(name, PropertyType::FontUnits);
    Unsigned(value, 1);
    return *this;
}

DesignRecordWriter& DesignRecordWriter::Integer(std::string_view name, std::int64_t value) {
    Name(name, PropertyType::Integer);
    // Two's complement bits go out unchanged, so -1 writes eight FF bytes and reads back as -1.
    Unsigned(static_cast<std::uint64_t>(value), 8);
    return *this;
}

DesignRecordWriter& DesignRecordWriter::Single(std::string_view name, float value) {
    static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559);
    std::uint32_t bits;
    // The bits are taken before Name so the static_assert above guarantees the layout the Reader
    // decodes.
    std::memcpy(&bits, &value, sizeof bits);
    Name(name, PropertyType::Single);
    Unsigned(bits, 4);
    return *this;
}

DesignRecordWriter& DesignRecordWriter::Double(std::string_view name, double value) {
    static_assert(sizeof(double) == 8 && std::numeric_limits<double>::is_iec559);
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Name(name, PropertyType::Double);
    Unsigned(bits, 8);
    return *this;
}

DesignRecordWriter& DesignRecordWriter::Color(std::string_view name, fw::Color value) {
    Name(name, PropertyType::Color);
    Unsigned(value.value, 4);
    return *this;
}

DesignRecordWriter& DesignRecordWriter::String(std::string_view name, std::string_view value) {
    // The length must fit the four-byte count. It is checked with the UTF-8 test before Name, so a
    // refused value appends nothing.
    if (value.size() > std::numeric_limits<std::uint32_t>::max())
        throw InvalidArgumentException("String value of " + std::to_string(value.size()) +
                                       " bytes is too long for a design record");
    if (utf8::FirstIllFormed(value) != std::string_view::npos)
        throw InvalidArgumentException("String value for \"" + Printable(name.substr(0, 80)) +
                                       "\" is not UTF-8");
    Name(name, PropertyType::String);
    Unsigned(value.size(), 4);
    bytes_.append(value);
    return *this;
}

DesignRecordWriter& DesignRecordWriter::Entry(std::string_view name, const PropertyValue& value) {
    // Dispatches on the value's type, so the property's declared type must match the variant's
    // alternative or Name throws.
    switch (TypeOf(value)) {
        case PropertyType::Boolean:
            return Boolean(name, std::get<bool>(value));
        case PropertyType::FontUnits:
            return FontUnits(name, std::get<std::uint8_t>(value));
        case PropertyType::Integer:
            return Integer(name, std::get<std::int64_t>(value));
        case PropertyType::Single:
            return Single(name, std::get<float>(value));
        case PropertyType::Double:
            return Double(name, std::get<double>(value));
        case PropertyType::Color:
            return Color(name, std::get<fw::Color>(value));
        case PropertyType::String:
            return String(name, std::get<std::string>(value));
    }
    throw InvalidArgumentException("value of unknown type");
}

std::vector<DesignRecordEntry> ParseDesignRecord(const ClassRecord& targetClass,
                                                 std::string_view record) {
    // A throw from Run passes straight through, and no entries are returned.
    return Reader(targetClass, record).Run();
}

void RuntimeMassPropertySetter(Object& target, std::string_view record) {
    // All entries are parsed and checked before the first setter runs. The setters then run in
    // record order, so a later entry for the same property wins.
    const std::vector<DesignRecordEntry> entries = ParseDesignRecord(target.Class(), record);
    for (const DesignRecordEntry& entry : entries) entry.property->set(target, entry.value);
}

void SetProperties(Object& target, std::string_view record) {
    // Same behaviour as RuntimeMassPropertySetter under a second name.
    RuntimeMassPropertySetter(target, record);
}

}  // namespace fw
