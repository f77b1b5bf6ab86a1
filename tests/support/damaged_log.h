#pragma once

#include "engine/platform/files.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

/// What a power cut or a bad disk does to the log of commits that a kill left beside an SQLite file ("NAME-wal"):
/// its end cut short at a frame's boundary or inside a frame, or bytes of a frame overwritten. Frames count from 1,
/// after the log's header.
class DamagedLog {
public:
    static constexpr std::size_t HEADER_BYTES = 32;
    static constexpr std::size_t FRAME_HEADER_BYTES = 24;
    static constexpr std::size_t SALT_OFFSET = 16;
    static constexpr std::size_t FRAME_SALT_OFFSET = 8;
    static constexpr std::size_t SALT_BYTES = 8;

    explicit DamagedLog(std::filesystem::path log) : log(std::move(log)) {
        const std::string bytes = Files::Read(this->log);
        if (bytes.size() < HEADER_BYTES) {
            throw std::runtime_error(this->log.string() + " holds no log");
        }
        const auto byte = [&](std::size_t at) { return std::uint32_t{static_cast<unsigned char>(bytes[at])}; };
        frameBytes = FRAME_HEADER_BYTES + (byte(8) << 24 | byte(9) << 16 | byte(10) << 8 | byte(11));
        frames = (bytes.size() - HEADER_BYTES) / frameBytes;
        // A restart of the log writes over it from the start, with new salts, and leaves the frames of the run before
        // behind what it wrote.
        const std::string salts = bytes.substr(SALT_OFFSET, SALT_BYTES);
        while (framesOfThisRun < frames &&
               bytes.substr(Offset(framesOfThisRun + 1) + FRAME_SALT_OFFSET, SALT_BYTES) == salts) {
            ++framesOfThisRun;
        }
    }

    /// Whole frames only.
    std::size_t Frames() const { return frames; }
    /// Those before the first that an earlier run of the log left.
    std::size_t FramesOfThisRun() const { return framesOfThisRun; }

    /// Keeps the header and the first `kept` frames, as a log whose end had not reached the disk.
    void CutAfterFrame(std::size_t kept) const { std::filesystem::resize_file(log, Offset(kept + 1)); }
    /// Keeps part of the frame, as one that was being written.
    void CutInsideFrame(std::size_t frame) const { std::filesystem::resize_file(log, Offset(frame) + frameBytes / 2); }
    /// Turns `count` bytes of the frame from `offset` (its header starts at 0, its page at 24) into others.
    void Overwrite(std::size_t frame, std::size_t offset, std::size_t count) const {
        std::string bytes = Files::Read(log);
        for (std::size_t at = Offset(frame) + offset; at < Offset(frame) + offset + count; ++at) {
            bytes.at(at) = static_cast<char>(~bytes.at(at));
        }
        Files::Write(log, bytes);
    }

private:
    std::size_t Offset(std::size_t frame) const { return HEADER_BYTES + (frame - 1) * frameBytes; }

    std::filesystem::path log;
    std::size_t frameBytes = 0;
    std::size_t frames = 0;
    std::size_t framesOfThisRun = 0;
};
