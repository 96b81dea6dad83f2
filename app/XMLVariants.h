// Variant values as XML: a type element and a data element, and variant arrays of any number of
// dimensions written element by element.
#pragma once

#include "platform/core/Objects.h"
#include "platform/core/Variants.h"

#include <string_view>

// "<VariantType>code</VariantType><VariantData>data</VariantData>".
AnsiString VariantToXMLText(const TVariant& Value);
// Sets Value from such a text; an array text refills Value's own array when it has the same type
// and shape. A type code the writer does not produce leaves Value as it was.
void XMLTextToVariant(std::string_view Text, TVariant& Value);

// The text of a variant array: its type, dimension count, the bounds of each dimension and its
// elements in storage order.
class TVarArrayEncoder : public TObject {
    QUILL_CLASS(TVarArrayEncoder, TObject)

public:
    explicit TVarArrayEncoder(const TVariant& Array) : fArray(Array) {}

    virtual AnsiString ElementsXML() const;
    virtual AnsiString DimBoundXML(int Dim) const;
    virtual AnsiString DimCountXML() const;
    virtual AnsiString VariantTypeXML() const;
    AnsiString Encode() const;

private:
    TVariant fArray;
};

// Reads an array text back, into the target's own array when it has the same element type and bounds.
class TVarArrayDecoder : public TObject {
    QUILL_CLASS(TVarArrayDecoder, TObject)

public:
    TVarArrayDecoder(std::string_view Text, const TVariant& Target) : fText(Text), fTarget(Target) {}

    TVariant Decode() const;

private:
    AnsiString fText;
    TVariant fTarget;
};
