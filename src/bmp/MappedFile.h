#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace bmp {

// A regular file mapped read-only into memory, for reading a picture without
// copying it. Only a regular file of 1 to maxBytes bytes is mapped: a
// directory, device, FIFO or socket, a dangling link, a missing or unreadable
// file leave it closed, and so does one over the bound, before anything is
// read or allocated. Opening never waits for another process (no blocking on a
// FIFO that gains a writer, no terminal taken over).
class MappedFile {
  public:
    MappedFile(const QString& path, std::int64_t maxBytes);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool isOpen() const { return m_data != nullptr; }
    // True when the file was left closed for being a regular file over maxBytes.
    bool tooLarge() const { return m_tooLarge; }
    std::span<const std::uint8_t> bytes() const { return {m_data, m_size}; }

    // Runs `read` over bytes(). Returns false when the file shrank under the
    // mapping while `read` ran: the pages it lost read as zeros instead of
    // ending the program, and whatever `read` made of them is to be dropped.
    bool guardedRead(const std::function<void(std::span<const std::uint8_t>)>& read) const;

  private:
    const std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
    bool m_tooLarge = false;
};

} // namespace bmp
