#pragma once
// Builds a little-endian binary file value by value, independently of the code under
// test, and remembers the type of every value, so that a truncation test knows which
// end-of-data message a file cut after any number of bytes must give.

#include "testsupport.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtEndian>

namespace vt::test {

class ByteLayout
{
public:
    ByteLayout& i32(qint32 value) { return put(value, "int32"); }
    ByteLayout& u16(quint16 value) { return put(value, "uint16"); }
    ByteLayout& u8(quint8 value) { return put(value, "uint8"); }
    ByteLayout& f32(float value) { return put(BitsOf(value), "float"); }
    ByteLayout& floatBits(quint32 bits) { return put(bits, "float"); }
    ByteLayout& vec(std::initializer_list<float> components)
    {
        for (float c : components)
            f32(c);
        return *this;
    }
    // Latin-1 characters and the 0 byte; a string is read byte by byte as uint8.
    ByteLayout& str(const QByteArray& text)
    {
        bytes_ += text;
        bytes_ += '\0';
        values_.append({int(bytes_.size()), "uint8"});
        return *this;
    }
    ByteLayout& append(const ByteLayout& other)
    {
        const int base = bytes_.size();
        bytes_ += other.bytes_;
        for (const Value& value : other.values_)
            values_.append({base + value.end, value.type});
        return *this;
    }

    const QByteArray& bytes() const { return bytes_; }
    int size() const { return bytes_.size(); }

    // The message of the first value the first `length` bytes do not hold whole; empty
    // when they hold every value.
    QString messageForPrefix(int length) const
    {
        for (const Value& value : values_) {
            if (value.end > length)
                return QStringLiteral("Attempting to read %1 value from file, but reached end of file.")
                    .arg(QLatin1String(value.type));
        }
        return QString();
    }

private:
    struct Value
    {
        int end;
        const char* type;
    };

    template <typename T>
    ByteLayout& put(T value, const char* type)
    {
        const T little = qToLittleEndian(value);
        bytes_.append(reinterpret_cast<const char*>(&little), sizeof little);
        values_.append({int(bytes_.size()), type});
        return *this;
    }

    QByteArray bytes_;
    QVector<Value> values_;
};

} // namespace vt::test
