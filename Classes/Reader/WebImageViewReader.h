#pragma once
// Builds a WebImageView for every image view of every layout: registered as
// "ImageViewReader" in place of the stock image-view reader, whose setter applies the
// image's stored props.

#include "Game/Web/WebImageView.h"
#include "Reader/LayoutClassReader.h"
#include "pf/loader/ImageViewReader.h"

class WebImageViewReader : public LayoutClassReader<WebImageViewReader, WebImageView, pf::ImageViewReader> {};
