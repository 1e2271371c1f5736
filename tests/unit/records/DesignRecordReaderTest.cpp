/*
 * Tests the design-record reader. Records are built with DesignRecordWriter against RecordProbe's
 * class record, or assembled byte by byte with Hex. They are then parsed with ParseDesignRecord or
 * applied with RuntimeMassPropertySetter and SetProperties, and the probe's `sets` log shows which
 * entries reached the object and in what order. As the cases show, an entry is a name, one blank
 * and the value's bytes: an Integer takes 8 little-endian bytes and a String a 4-byte count
 * followed by its bytes. A malformed record is rejected whole before any setter runs, while a
 * setter that raises stops the run where it stands.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "fw/DesignRecord.h"
#include "fw/Exceptions.h"
#include "unit/records/RecordProbe.h"
#include "unit/records/RecordTestSupport.h"

namespace records {
namespace {

using fw::DesignRecordWriter;
using fw::PropertyValue;

using Sets = std::vector<std::pair<std::string, PropertyValue>>;

// The size is asserted first so that indexing is safe, and the sets are compared in order. Values
// go through SameValue because == cannot tell -0.0f from 0.0f and never holds for NaN.
void ExpectSets(const RecordProbeBase& probe, const Sets& expected) {
    ASSERT_EQ(probe.sets.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("set " + std::to_string(i));
        EXPECT_EQ(probe.sets[i].first, expected[i].first);
        EXPECT_TRUE(SameValue(probe.sets[i].second, expected[i].second));
    }
}

TEST(DesignRecordReader, ReadsBackEveryTypeThroughTheSetters) {
    // A NaN whose mantissa bits are not the default. Together with -0.0f and denorm_min, it only
    // matches if the reader carries the bytes exactly.
    const float nanWithPayload = std::bit_cast<float>(std::uint32_t{0x7fc01234});
    // Covers every value type at its edges: the Integer range ends, byte 255, an empty String, CR
    // LF text and an embedded NUL. The NUL string is built with an explicit length of 10 so that
    // it is not cut at the NUL.
    const Sets expected = {
        {"Flag", true},
        {"Left", std::int64_t{-2147483648LL}},  // inherited
        {"FontUnit", std::uint8_t{255}},
        {"Index", std::numeric_limits<std::int64_t>::min()},
        {"Index", std::numeric_limits<std::int64_t>::max()},
        {"FontSize", 12.0f},
        {"FontSize", -0.0f},
        {"FontSize", nanWithPayload},
        {"FontSize", std::numeric_limits<float>::denorm_min()},
        {"LineSpacing", 1.0},
        {"LineSpacing", -std::numeric_limits<double>::infinity()},
        {"TextColor", fw::Color{0xff102030}},
        {"Text", std::string()},
        {"Text", std::string("一\r\n二\r\n")},
        {"Text", std::string("nul\0inside", 10)},
        {"Name", std::string("Message")},  // inherited
        {"Flag", false},
    };
    DesignRecordWriter writer(RecordProbe::Lookup());
    // The writer encodes each entry by the type of its value, looking names up in RecordProbe's
    // class.
    for (const auto& [name, value] : expected) writer.Entry(name, value);

    RecordProbe probe;
    // Applying the record and comparing in order shows that each entry, repeats and inherited
    // names included, reaches its setter exactly once, in record order.
    fw::RuntimeMassPropertySetter(probe, writer.Bytes());
    ExpectSets(probe, expected);
}

TEST(DesignRecordReader, MatchesNamesWithoutRegardToCase) {
    const std::string record = DesignRecordWriter(RecordProbe::Lookup())
                                   .Boolean("Multiline", true)
                                   .Integer("MacProcID", 7)
                                   .Boolean("FLAG", true)
                                   .Integer("left", 3)
                                   .Bytes();
    // Only resolves and decodes entries; it calls no setter.
    const auto entries = fw::ParseDesignRecord(RecordProbe::Lookup(), record);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].name, "Multiline");
    // The entry keeps the record's spelling, while the property carries the class's spelling.
    EXPECT_EQ(entries[0].property->name, "MultiLine");
    EXPECT_EQ(entries[1].property->name, "MacProcId");

    RecordProbe probe;
    fw::SetProperties(probe, record);
    // Sets are logged under the class's property names, not the record's spellings.
    ExpectSets(probe, {{"MultiLine", true},
                       {"MacProcId", std::int64_t{7}},
                       {"Flag", true},
                       {"Left", std::int64_t{3}}});
}

TEST(DesignRecordReader, SetsARepeatedNameEachTimeInRecordOrder) {
    const std::string record = DesignRecordWriter(RecordProbe::Lookup())
                                   .Boolean("Flag", true)
                                   .Integer("Index", 1)
                                   .Boolean("Flag", true)
                                   .Integer("Index", 2)
                                   .Bytes();
    RecordProbe probe;
    fw::RuntimeMassPropertySetter(probe, record);
    ExpectSets(
        probe,
        {{"Flag", true}, {"Index", std::int64_t{1}}, {"Flag", true}, {"Index", std::int64_t{2}}});
    // The later Index entry overwrote the earlier one, so the getter reads 2.
    EXPECT_EQ(RecordProbe::Lookup().FindProperty("Index")->get(probe),
              PropertyValue{std::int64_t{2}});
}

// A record that reads but whose setter raises partway: the entries before it stay applied,
// the ones after it are not, and the setter's own exception reaches the caller.
TEST(DesignRecordReader, ASetterThatRaisesStopsTheRunWhereItStands) {
    // Count accepts 3 but its setter refuses −1. The record itself is well formed, so this is the
    // setter's failure, not a rejection of the record.
    const std::string record = DesignRecordWriter(RecordProbe::Lookup())
                                   .Boolean("Flag", true)
                                   .Integer("Count", 3)
                                   .String("Text", "before")
                                   .Integer("Count", -1)
                                   .String("Text", "after")
                                   .Boolean("Flag", false)
                                   .Bytes();
    RecordProbe probe;
    try {
        fw::RuntimeMassPropertySetter(probe, record);
        ADD_FAILURE() << "the refused value raised nothing";
    } catch (const fw::OutOfBoundsException& e) {
        EXPECT_STREQ(e.what(), "Count refuses -1");
    }
    // The setter that raised is not logged, so the log holds exactly the three entries before it;
    // Text "after" and Flag false never ran.
    ExpectSets(probe,
               {{"Flag", true}, {"Count", std::int64_t{3}}, {"Text", std::string("before")}});
    const fw::ClassRecord& cls = RecordProbe::Lookup();
    // Read back through the getters, the object still holds the values from before the raise, Flag
    // true included.
    EXPECT_EQ(cls.FindProperty("Count")->get(probe), PropertyValue{std::int64_t{3}});
    EXPECT_EQ(cls.FindProperty("Text")->get(probe), PropertyValue{std::string("before")});
    EXPECT_EQ(cls.FindProperty("Flag")->get(probe), PropertyValue{true});

    // SetProperties, the program's entry point, hands the exception on in the same way.
    RecordProbe viaProgram;
    EXPECT_THROW(fw::SetProperties(viaProgram, record), fw::OutOfBoundsException);
    EXPECT_EQ(viaProgram.sets.size(), 3u);
}

TEST(DesignRecordReader, GivesEachEntryItsOffset) {
    // "RunMode " is 8 bytes and its value another 8, so Period starts at byte 16. E8 03 read
    // little-endian is 1000.
    const std::string record =
        "RunMode " + Hex("02 00 00 00 00 00 00 00") + "Period " + Hex("E8 03 00 00 00 00 00 00");
    // A class registered here with only two Integer properties and Object as its superclass.
    fw::ClassRecord::Definition definition;
    definition.name = "RecordTimerLike";
    definition.super = &fw::Object::Lookup();
    definition.properties = {
        fw::StoredProperty("RunMode", fw::PropertyType::Integer, std::int64_t{0}),
        fw::StoredProperty("Period", fw::PropertyType::Integer, std::int64_t{0})};
    const fw::ClassRecord& timerLike = fw::RegisterClass(std::move(definition));
    const auto entries = fw::ParseDesignRecord(timerLike, record);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].offset, 0u);
    EXPECT_EQ(entries[0].value, PropertyValue{std::int64_t{2}});
    EXPECT_EQ(entries[1].offset, 16u);
    EXPECT_EQ(entries[1].value, PropertyValue{std::int64_t{1000}});
}

TEST(DesignRecordReader, AnEmptyRecordSetsNothing) {
    RecordProbe probe;
    // An empty record has no entries, so nothing is set and nothing is raised.
    fw::RuntimeMassPropertySetter(probe, "");
    EXPECT_TRUE(probe.sets.empty());
}

TEST(DesignRecordReader, TakesNamesFromTheTargetClassAndItsSuperclassesOnly) {
    const std::string record =
        DesignRecordWriter(RecordProbe::Lookup()).Integer("Left", 1).Boolean("Flag", true).Bytes();
    RecordProbeBase base;
    // Even the Left entry before Flag is not applied, so the record is checked whole against the
    // base class before any setter runs.
    EXPECT_THROW(fw::RuntimeMassPropertySetter(base, record), fw::DesignRecordException);
    EXPECT_TRUE(base.sets.empty());
    RecordProbe probe;
    fw::RuntimeMassPropertySetter(probe, record);
    EXPECT_EQ(probe.sets.size(), 2u);
}

// The message of the DesignRecordException that applying `record` to a probe raises, after
// checking that nothing of the record was applied.
std::string RejectionOf(const std::string& record) {
    // Returns the exception's message, or an empty string after recording a failure when the
    // record is accepted.
    RecordProbe probe;
    try {
        fw::RuntimeMassPropertySetter(probe, record);
    } catch (const fw::DesignRecordException& e) {
        // Shows that a rejected record applies nothing, not even its valid leading entries.
        EXPECT_TRUE(probe.sets.empty()) << "applied " << probe.sets.size() << " entries";
        EXPECT_STREQ(e.ClassName(), "DesignRecordException");
        return e.what();
    }
    ADD_FAILURE() << "record was accepted";
    return {};
}

TEST(DesignRecordReader, RejectsAMalformedRecordWholeNamingEntryAndOffset) {
    // Because this entry is 6 bytes, a second entry in these cases always starts at byte 6.
    const std::string good = "Flag " + Hex("01");  // 6 bytes, always valid
    struct Case {
        const char* label;
        std::string record;
        std::string entry;    // how the message names the entry
        std::string problem;  // and words of what it says is wrong
    };
    // For example, good + "Index " puts Index's value at 6 + 6 = 12, where only 3 of 8 bytes
    // remain. In "String count that wraps 32 bits", 9 + 4294967292 would come to 5 in 32-bit
    // arithmetic, inside the 13-byte record, yet the record must still be rejected.
    const Case cases[] = {
        {"Integer cut off by the end", good + "Index " + Hex("01 02 03"),
         "entry 2 \"Index\" at byte 6", "needs 8 bytes at byte 12, the record ends after 3"},
        {"nothing after the blank", "Index ", "entry 1 \"Index\" at byte 0",
         "needs 8 bytes at byte 6"},
        {"Boolean missing", good + "Flag ", "entry 2 \"Flag\" at byte 6", "Boolean value needs 1"},
        {"FontUnits missing", "FontUnit ", "entry 1 \"FontUnit\" at byte 0",
         "FontUnits value needs 1"},
        {"Single cut off", "FontSize " + Hex("00 00 40"), "entry 1 \"FontSize\" at byte 0",
         "Single value needs 4"},
        {"Double cut off", "LineSpacing " + Hex("00 00 00 00 00 00 F0"),
         "entry 1 \"LineSpacing\" at byte 0", "Double value needs 8"},
        {"Color cut off", "TextColor " + Hex("29 90"), "entry 1 \"TextColor\" at byte 0",
         "Color value needs 4"},
        {"String count cut off", good + "Text " + Hex("02 00"), "entry 2 \"Text\" at byte 6",
         "String byte count needs 4 bytes at byte 11"},
        {"String count past the end", good + "Text " + Hex("05 00 00 00") + "abc",
         "entry 2 \"Text\" at byte 6",
         "count 5 at byte 11 runs past the end of the record (3 bytes"},
        {"String count 2^32-1", "Text " + Hex("FF FF FF FF") + "abc", "entry 1 \"Text\" at byte 0",
         "count 4294967295"},
        {"String count that wraps 32 bits", "Text " + Hex("FC FF FF FF") + "abcd",
         "entry 1 \"Text\" at byte 0", "count 4294967292"},
        {"String not UTF-8", "Text " + Hex("02 00 00 00 C3 28"), "entry 1 \"Text\" at byte 0",
         "not UTF-8 at byte 9"},
        {"empty name", good + " " + Hex("01"), "entry 2 at byte 6", "empty name"},
        {"non-ASCII name", "Fl\xC3\xA4g " + Hex("01"), "entry 1 at byte 0",
         "byte 0xC3 at byte 2 is neither a name character"},
        {"name begins with a digit", "1Flag " + Hex("01"), "entry 1 at byte 0",
         "does not begin with a letter or an underscore"},
        {"punctuation in name", good + "Font-Size " + Hex("00 00 40 41"), "entry 2 at byte 6",
         "byte 0x2D at byte 10"},
        {"no blank after the name", "Flag" + Hex("01"), "entry 1 at byte 0", "byte 0x01 at byte 4"},
        {"the record ends inside a name", good + "Index", "entry 2 at byte 6",
         "the record ends after the name \"Index\""},
        {"a terminator after the last entry", good + Hex("00"), "entry 2 at byte 6",
         "byte 0x00 at byte 6"},
        {"a name the class lacks", good + "Nope " + Hex("01"), "entry 2 \"Nope\" at byte 6",
         "class RecordProbe has no property"},
        {"Boolean byte 02", good + "Flag " + Hex("02"), "entry 2 \"Flag\" at byte 6",
         "Boolean byte 0x02 at byte 11 is neither 00 nor 01"},
        {"Boolean byte FF", "Flag " + Hex("FF"), "entry 1 \"Flag\" at byte 0", "Boolean byte 0xFF"},
        {"name of 64 bytes is read, then unknown", std::string(64, 'A') + " " + Hex("01"),
         "entry 1 \"" + std::string(64, 'A') + "\" at byte 0", "has no property"},
        {"name longer than 64 bytes", std::string(65, 'A') + " " + Hex("01"), "entry 1 at byte 0",
         "longer than 64 bytes"},
        {"name of megabytes", good + std::string(1 << 20, 'A'), "entry 2 at byte 6",
         "longer than 64 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string message = RejectionOf(c.record);
        // Each message starts by naming the class and the entry, then says what is wrong. Entries
        // whose name could not be read are named by number and offset only.
        EXPECT_NE(message.find("design record for RecordProbe: " + c.entry + ":"),
                  std::string::npos)
            << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
}

// A String value must be well-formed UTF-8: the message names the first byte that is not, as
// an offset in the record (the value's bytes start at byte 9).
TEST(DesignRecordReader, NamesTheFirstByteOfAStringThatIsNoUtf8) {
    struct Case {
        const char* label;
        std::string text;
        std::size_t badByte;  // 0 for a value that is read
    };
    const Case cases[] = {
        {"stray continuation byte", "a\x80", 10},
        {"cut short at the end", "ab\xE6\x98", 11},
        {"cut short before a letter", "\xE6\x98z", 9},
        {"overlong two-byte form", "\xC0\xAF", 9},
        {"overlong three-byte form", "a\xE0\x80\xAF", 10},
        {"overlong four-byte form", "\xF0\x80\x80\xAF", 9},
        {"surrogate after a character", "あ\xED\xA0\x80", 12},
        {"past U+10FFFF after F4", "\xF4\x90\x80\x80", 9},
        {"past U+10FFFF after F5", "\xF5\x80\x80\x80", 9},
        {"byte FF", "ab\xFF", 11},
        {"the edges of the well-formed ranges",
         "\xC2\x80\xED\x9F\xBF\xEE\x80\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A little-endian 4-byte count with only its low byte set, which is enough for texts
        // shorter than 256 bytes. "Text " plus the count puts the text at byte 9.
        std::string count(4, '\0');
        count[0] = static_cast<char>(c.text.size());
        const std::string record = "Text " + count + c.text;
        // A badByte of 0 marks text that must be accepted and set unchanged.
        if (c.badByte == 0) {
            RecordProbe probe;
            fw::RuntimeMassPropertySetter(probe, record);
            ExpectSets(probe, {{"Text", c.text}});
        } else {
            const std::string message = RejectionOf(record);
            EXPECT_NE(
                message.find("String value is not UTF-8 at byte " + std::to_string(c.badByte)),
                std::string::npos)
                << message;
        }
    }
}

TEST(DesignRecordReader, NeverReadsPastTheRecordItIsGiven) {
    // The bytes after the view would complete the value; the reader must not see them.
    const std::string buffer = "Text " + Hex("04 00 00 00") + "abcd";
    RecordProbe probe;
    // The first 11 bytes are "Text ", the count 4 and only "ab", so the count runs past the end of
    // the view even though the buffer holds "cd" after it.
    EXPECT_THROW(fw::RuntimeMassPropertySetter(probe, std::string_view(buffer).substr(0, 11)),
                 fw::DesignRecordException);
    EXPECT_TRUE(probe.sets.empty());
    // The same probe is reused: nothing was set by the rejected view, so the log holds only this
    // one set.
    fw::RuntimeMassPropertySetter(probe, buffer);
    ExpectSets(probe, {{"Text", std::string("abcd")}});
}

}  // namespace
}  // namespace records
