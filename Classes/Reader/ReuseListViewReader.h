#pragma once
// Builds a ReuseListView for every list view of every layout: registered as
// "ListViewReader" in place of the stock list-view reader, whose setter applies the
// list's stored props.

#include "Game/Widget/ReuseListView.h"
#include "Reader/LayoutClassReader.h"
#include "pf/loader/ListViewReader.h"

class ReuseListViewReader : public LayoutClassReader<ReuseListViewReader, ReuseListView, pf::ListViewReader> {
};
