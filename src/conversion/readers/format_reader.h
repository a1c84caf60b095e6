#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "conversion/readers/byte_track.h"

namespace hexquill::dump {

// Reads the lines of one dump format into a ByteTrack.
class FormatReader {
public:
    explicit FormatReader(ByteTrack& track) : track_(track) {}
    virtual ~FormatReader() = default;
    FormatReader(const FormatReader&) = delete;
    FormatReader& operator=(const FormatReader&) = delete;

    // One line without its line end; number is 1-based. Throws DumpError.
    virtual void line(std::string_view text, std::uint64_t number) = 0;

    struct LinesRead {
        std::size_t characters = 0; // of the lines read, with their line ends
        std::uint64_t lines = 0;
    };
    // Reads the lines at the start of text that it can read at once, each
    // ended by '\n' inside text, as line() would read them one by one; stops
    // before the first line that line() is to read (the lines it does not
    // take, and the last ones of text, which may be too close to its end).
    // number is the first line's. Never throws. A fast path: the reading
    // asks it only where kernels().shortcuts is set.
    virtual LinesRead leadingLines(std::string_view /*text*/, std::uint64_t /*number*/) { return {}; }
    // The start of a line that runs on longer than lines are held: a reader
    // whose lines may run on without end takes what it can read of it now
    // and returns how many characters it took; line() later gets the rest.
    // number is the line's. Throws DumpError.
    virtual std::size_t longLineStart(std::string_view /*start*/, std::uint64_t /*number*/) { return 0; }
    virtual void finish(std::uint64_t lastLine) { track_.finish(lastLine); }
    // The format as a user knows it, as far as the lines so far tell.
    virtual std::string caption() const = 0;
    // How many lines were read as bytes: what the detector weighs.
    std::uint64_t dataLines() const { return dataLines_; }

protected:
    ByteTrack& track_;
    std::uint64_t dataLines_ = 0;
};

struct DumpFormat {
    std::string_view name; // the --from name
    std::unique_ptr<FormatReader> (*make)(ByteTrack& track);
    // Lines of nothing but letters and digits, with no address or checksum to
    // witness them: the detector reads such a format only when no other format
    // reads the text, beside the other formats like it, and where their
    // readings differ the text is ambiguous.
    bool lastResort = false;
    // Every line carries its own checksum: a reading that fits is the text's
    // own, even of no bytes.
    bool checksummed = false;
    // Read only when named: its text also reads as another format's with
    // other bytes, so the detector never picks it.
    bool namedOnly = false;
    std::string_view note = {}; // what --help adds to the name: the commands whose output it is, say
};

// Every format, in the order the detector prefers them when their readings
// agree; plain hex last.
std::span<const DumpFormat> dumpFormats();
const DumpFormat* findDumpFormat(std::string_view name);

std::unique_ptr<FormatReader> makeTrivoReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeWindbgReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeGdbReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeLldbReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeXxdReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeHexReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeHexdumpReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeOdReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeR2Reader(ByteTrack& track);
std::unique_ptr<FormatReader> makeWiresharkReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeTcpdumpReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeHexylReader(ByteTrack& track);
std::unique_ptr<FormatReader> makePwntoolsReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeIntelHexReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeSrecReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeBase64Reader(ByteTrack& track);
std::unique_ptr<FormatReader> makeTekhexReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeTektronixReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeTiTxtReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeVerilogReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeCoeReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeObjdumpReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeX64dbgReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeIdaReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeFormatHexReader(ByteTrack& track);
std::unique_ptr<FormatReader> makePythonReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeCStringReader(ByteTrack& track);
std::unique_ptr<FormatReader> makePerlReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeRubyReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeBashReader(ByteTrack& track);
std::unique_ptr<FormatReader> makePrintfReader(ByteTrack& track);
std::unique_ptr<FormatReader> makePercentUReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeBase32Reader(ByteTrack& track);
std::unique_ptr<FormatReader> makeBase32HexReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeUuencodeReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeAscii85Reader(ByteTrack& track);
std::unique_ptr<FormatReader> makeZ85Reader(ByteTrack& track);
std::unique_ptr<FormatReader> makeBase85Reader(ByteTrack& track);
std::unique_ptr<FormatReader> makeGitPatchReader(ByteTrack& track);
std::unique_ptr<FormatReader> makePowershellReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeGoReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeElixirReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeNodeReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeNsdataReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeDotnetReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeJsonReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeJavaReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeRustReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeR2pcReader(ByteTrack& track);
std::unique_ptr<FormatReader> makeWordsReader(ByteTrack& track);

} // namespace hexquill::dump
