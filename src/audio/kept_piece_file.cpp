/*
 * Writes pieces of music as tagged FLAC files and reads them back. KeptPieceWriter opens a 16-bit
 * stereo stream with the key and two zero-filled loop tags, takes samples through write, and puts
 * the real loop values over the zeros in finish. checkKeptPiece accepts a file when its key,
 * format and loop tags fit and its last frame can be reached; decodeKeptPiece returns the samples
 * once the stream's MD5 sum agrees. Both readers share openDecoder and its callbacks, which report
 * through DecodeState. A file left without a successful finish keeps a zero loop length, which
 * checkKeptPiece refuses.
 */
#include "audio/kept_piece_file.h"

#include <FLAC/metadata.h>
#include <FLAC/stream_decoder.h>
#include <FLAC/stream_encoder.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string_view>

namespace orvane {

namespace {

constexpr const char* kKeyTag = "ORVANE_PIECE";
constexpr const char* kLoopStartTag = "LOOPSTART";
constexpr const char* kLoopLengthTag = "LOOPLENGTH";
// Room for a tag's value in frames, filled in when the piece is complete.
constexpr std::size_t kValueDigits = 12;
// The placeholder is as wide as the final value, so filling it in moves no other byte of the file.
const std::string kUnsetValue(kValueDigits, '0');
// The tags sit in the first metadata blocks; this much of the file's start is searched.
constexpr std::size_t kHeaderSearchBytes = 64 * 1024;

bool appendTag(FLAC__StreamMetadata* comments, const char* name, const std::string& value) {
  FLAC__StreamMetadata_VorbisComment_Entry entry;
  if (!FLAC__metadata_object_vorbiscomment_entry_from_name_value_pair(&entry, name,
                                                                       value.c_str())) {
    return false;
  }
  // With the last argument false, the comment block takes over the entry's memory instead of
  // copying it.
  return FLAC__metadata_object_vorbiscomment_append_comment(comments, entry, false);
}

// Overwrites "NAME=000000000000" with the value, in place.
bool fillTag(int fd, std::string_view header, const char* name, std::uint64_t value) {
  // For LOOPSTART and the value 4410, the twelve digits 000000004410 go in at the match plus 10,
  // just past the equals sign. The digits' closing zero byte is not written.
  const std::string placeholder = std::string(name) + "=" + kUnsetValue;
  const auto at = header.find(placeholder);
  if (at == std::string_view::npos) return false;
  char digits[kValueDigits + 1];
  std::snprintf(digits, sizeof digits, "%012llu", static_cast<unsigned long long>(value));
  const off_t where = static_cast<off_t>(at + std::strlen(name) + 1);
  return pwrite(fd, digits, kValueDigits, where) == static_cast<ssize_t>(kValueDigits);
}

std::optional<std::uint64_t> parseFrames(std::string_view text) {
  // Nineteen digits are at most 9,999,999,999,999,999,999, which still fits in 64 bits, so the sum
  // below cannot overflow.
  if (text.empty() || text.size() > 19) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

struct DecoderDeleter {
  void operator()(FLAC__StreamDecoder* d) const { FLAC__stream_decoder_delete(d); }
};

// Handed to libFLAC as the callbacks' data pointer, so it must outlive the decoder; callers
// declare it first.
struct DecodeState {
  std::vector<std::int16_t>* samples = nullptr;  // null: frames are only checked
  std::uint64_t maxFrames = 0;
  bool failed = false;
};

FLAC__StreamDecoderWriteStatus onFrame(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                       const FLAC__int32* const buffer[], void* data) {
  auto* state = static_cast<DecodeState*>(data);
  if (frame->header.channels != 2 || frame->header.bits_per_sample != 16) {
    state->failed = true;
    return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
  }
  if (!state->samples) return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
  // The vector holds two samples per frame, hence the halving. With maxFrames 10000 and 8192
  // frames held, a block of 4096 would make 12288, so decoding aborts before anything is added.
  if (state->samples->size() / 2 + frame->header.blocksize > state->maxFrames) {
    state->failed = true;
    return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
  }
  for (unsigned i = 0; i < frame->header.blocksize; ++i) {
    state->samples->push_back(static_cast<std::int16_t>(buffer[0][i]));
    state->samples->push_back(static_cast<std::int16_t>(buffer[1][i]));
  }
  return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

// libFLAC may find its place again after an error and carry on, so the flag remembers that one
// occurred.
void onError(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void* data) {
  static_cast<DecodeState*>(data)->failed = true;
}

std::unique_ptr<FLAC__StreamDecoder, DecoderDeleter> openDecoder(const std::filesystem::path& file,
                                                                 DecodeState& state, bool md5) {
  std::unique_ptr<FLAC__StreamDecoder, DecoderDeleter> decoder(FLAC__stream_decoder_new());
  if (!decoder) return nullptr;
  FLAC__stream_decoder_set_md5_checking(decoder.get(), md5);
  if (FLAC__stream_decoder_init_file(decoder.get(), file.c_str(), onFrame, nullptr, onError,
                                     &state) != FLAC__STREAM_DECODER_INIT_STATUS_OK) {
    return nullptr;
  }
  return decoder;
}

}  // namespace

// Owns the libFLAC objects. The encoder goes first because it refers to the comment block until it
// has finished.
struct KeptPieceWriter::Encoder {
  FLAC__StreamEncoder* encoder = FLAC__stream_encoder_new();
  FLAC__StreamMetadata* comments = FLAC__metadata_object_new(FLAC__METADATA_TYPE_VORBIS_COMMENT);
  bool initialised = false;
  ~Encoder() {
    if (encoder) {
      if (initialised) FLAC__stream_encoder_finish(encoder);
      FLAC__stream_encoder_delete(encoder);
    }
    if (comments) FLAC__metadata_object_delete(comments);
  }
};

KeptPieceWriter::KeptPieceWriter(const std::filesystem::path& file, const std::string& key,
                                 int sampleRate)
    : encoder_(std::make_unique<Encoder>()), file_(file) {
  FLAC__StreamEncoder* e = encoder_->encoder;
  FLAC__StreamMetadata* comments = encoder_->comments;
  if (!e || !comments) return;
  if (!appendTag(comments, kKeyTag, key) || !appendTag(comments, kLoopStartTag, kUnsetValue) ||
      !appendTag(comments, kLoopLengthTag, kUnsetValue)) {
    return;
  }
  // libFLAC takes these settings only before the stream is initialised.
  FLAC__stream_encoder_set_channels(e, 2);
  FLAC__stream_encoder_set_bits_per_sample(e, 16);
  FLAC__stream_encoder_set_sample_rate(e, static_cast<unsigned>(sampleRate));
  FLAC__stream_encoder_set_compression_level(e, 5);
  FLAC__stream_encoder_set_metadata(e, &comments, 1);
  encoder_->initialised = FLAC__stream_encoder_init_file(e, file.c_str(), nullptr, nullptr) ==
                          FLAC__STREAM_ENCODER_INIT_STATUS_OK;
  ok_ = encoder_->initialised;
}

KeptPieceWriter::~KeptPieceWriter() = default;

bool KeptPieceWriter::write(std::span<const std::int16_t> interleaved) {
  if (!ok_) return false;
  // libFLAC wants 32-bit integers even for 16-bit audio. The count it takes is in frames, half the
  // number of samples.
  wide_.assign(interleaved.begin(), interleaved.end());
  ok_ = FLAC__stream_encoder_process_interleaved(encoder_->encoder, wide_.data(),
                                                 static_cast<unsigned>(wide_.size() / 2));
  return ok_;
}

bool KeptPieceWriter::finish(std::uint64_t loopStart, std::uint64_t loopEnd) {
  // An empty or reversed loop is refused before anything is closed; the destructor then finishes
  // the stream.
  if (!ok_ || loopEnd <= loopStart) return false;
  // Cleared first, so that the destructor does not finish the encoder a second time.
  encoder_->initialised = false;
  ok_ = FLAC__stream_encoder_finish(encoder_->encoder);
  if (!ok_) return false;
  // The tags are filled through a new descriptor because the encoder closes its own file on
  // finishing. O_NOFOLLOW makes the open fail if the path is a symbolic link.
  const int fd = ::open(file_.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return ok_ = false;
  std::string header(kHeaderSearchBytes, '\0');
  const ssize_t got = pread(fd, header.data(), header.size(), 0);
  header.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  ok_ = fillTag(fd, header, kLoopStartTag, loopStart) &&
        fillTag(fd, header, kLoopLengthTag, loopEnd - loopStart) && fsync(fd) == 0;
  // close stands before ok_ so that it runs even when a tag could not be filled.
  ok_ = ::close(fd) == 0 && ok_;
  return ok_;
}

std::optional<KeptPieceInfo> checkKeptPiece(const std::filesystem::path& file,
                                            const std::string& key, int sampleRate) {
  // Only a bare FLAC stream: SDL_mixer picks its decoder by the first bytes.
  char magic[4] = {};
  // A missing or shorter file leaves zero bytes in magic and fails the comparison.
  std::ifstream(file, std::ios::binary).read(magic, sizeof magic);
  if (std::string_view(magic, sizeof magic) != "fLaC") return std::nullopt;
  FLAC__StreamMetadata streamInfo;
  if (!FLAC__metadata_get_streaminfo(file.c_str(), &streamInfo)) return std::nullopt;
  const auto& info = streamInfo.data.stream_info;
  // FLAC uses a total of 0 for an unknown length. Refusing it also keeps frames - 1 below from
  // wrapping.
  if (info.channels != 2 || info.bits_per_sample != 16 ||
      info.sample_rate != static_cast<unsigned>(sampleRate) || info.total_samples == 0) {
    return std::nullopt;
  }
  FLAC__StreamMetadata* tags = nullptr;
  if (!FLAC__metadata_get_tags(file.c_str(), &tags) || !tags) return std::nullopt;
  KeptPieceInfo piece;
  piece.frames = info.total_samples;
  bool haveStart = false, haveLength = false;
  const auto& comments = tags->data.vorbis_comment;
  // If a tag occurs twice, the later one counts, even when its value does not parse.
  for (FLAC__uint32 i = 0; i < comments.num_comments; ++i) {
    const std::string_view entry(reinterpret_cast<const char*>(comments.comments[i].entry),
                                 comments.comments[i].length);
    const auto equals = entry.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view name = entry.substr(0, equals), value = entry.substr(equals + 1);
    if (name == kKeyTag) piece.key.assign(value);
    if (name == kLoopStartTag) {
      const auto frames = parseFrames(value);
      haveStart = frames.has_value();
      piece.loopStart = frames.value_or(0);
    }
    if (name == kLoopLengthTag) {
      const auto frames = parseFrames(value);
      haveLength = frames.has_value();
      piece.loopLength = frames.value_or(0);
    }
  }
  FLAC__metadata_object_delete(tags);
  // The loop must run to the very end of the piece: a start of 44100 and a length of 88200 need
  // exactly 132300 frames. The loopEnd given to finish therefore has to equal the number of frames
  // written.
  if (piece.key != key || !haveStart || !haveLength || piece.loopLength == 0 ||
      piece.loopStart + piece.loopLength != piece.frames) {
    return std::nullopt;
  }
  // A file cut short cannot reach its last frame.
  DecodeState state;
  // No sample buffer and no MD5 check here: a seek skips most of the audio, so no sum over the
  // whole stream could be made.
  auto decoder = openDecoder(file, state, false);
  if (!decoder || !FLAC__stream_decoder_seek_absolute(decoder.get(), piece.frames - 1) ||
      state.failed) {
    return std::nullopt;
  }
  return piece;
}

std::optional<std::vector<std::int16_t>> decodeKeptPiece(const std::filesystem::path& file,
                                                         std::uint64_t maxFrames) {
  std::vector<std::int16_t> samples;
  DecodeState state{&samples, maxFrames, false};
  auto decoder = openDecoder(file, state, true);
  if (!decoder) return std::nullopt;
  const bool decoded = FLAC__stream_decoder_process_until_end_of_stream(decoder.get());
  // finish returns false when the MD5 sum of the decoded audio differs from the stored one, so it
  // must run before the samples are accepted.
  const bool sumMatches = FLAC__stream_decoder_finish(decoder.get()) != 0;
  if (!decoded || state.failed || !sumMatches) return std::nullopt;
  return samples;
}

}  // namespace orvane
