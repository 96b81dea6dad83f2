// A small growable byte buffer, as a realistic C++ source.
#include <cstddef>
#include <cstring>
#include <stdexcept>

#define BUFFER_GROWTH 2
// The do-while wrapper makes the macro a single statement that takes a semicolon, so it also works
// as an unbraced if branch. #cond puts the condition's source text into the message.
#define BUFFER_ASSERT(cond) \
    do { if (!(cond)) throw std::logic_error(#cond); } while (0)

namespace quill {

/* The buffer owns its bytes and doubles its
   capacity whenever it runs out of room. */
class Buffer {
public:
    explicit Buffer(std::size_t capacity = 16) : data_(new char[capacity]), size_(0), capacity_(capacity) {}
    ~Buffer() { delete[] data_; }

    // A copy would hold the same data_ pointer, and both destructors would delete it.
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    void append(const char* bytes, std::size_t count) {
        // A null pointer is accepted only together with a count of 0.
        BUFFER_ASSERT(bytes != nullptr || count == 0);
        if (size_ + count > capacity_)
            grow(size_ + count);
        std::memcpy(data_ + size_, bytes, count);
        size_ += count;
    }

    char at(std::size_t index) const {
        if (index >= size_)
            throw std::out_of_range("index past the end");
        return data_[index];
    }

    std::size_t size() const { return size_; }

private:
    // Doubles until needed fits: from a capacity of 16, a need of 40 gives 32 and then 64.
    void grow(std::size_t needed) {
        std::size_t next = capacity_ * BUFFER_GROWTH;
        while (next < needed)
            next *= 2;
        // Allocated before the old block is freed, so if new throws, the buffer keeps its bytes
        // and capacity.
        char* bigger = new char[next];
        std::memcpy(bigger, data_, size_);
        delete[] data_;
        data_ = bigger;
        capacity_ = next;
    }

    char* data_;
    std::size_t size_;
    std::size_t capacity_;
};

} // namespace quill

#ifdef _WIN32
static unsigned long checksum(const unsigned char* p, int n)
{
    unsigned long sum = 0xFFFFFFFFUL;
    for (int i = 0; i < n; ++i)
        sum = (sum >> 1) ^ (p[i] & 0x7f) ^ 037;
    return sum;
}
#endif

int main()
{
    quill::Buffer buffer;
    const char text[] = "hello, world\n";
    // sizeof counts the terminating zero. Without it 13 bytes are appended, so ratio is 1.0, last
    // is 'y' and main returns 0.
    buffer.append(text, sizeof text - 1);
    double ratio = buffer.size() / 13.0e0;
    char last = buffer.at(buffer.size() - 1) == '\n' ? 'y' : 'n';
    return ratio > 0.5f && last == 'y' ? 0 : 1;
}
