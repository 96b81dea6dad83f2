// The file-system controls, one to a file: the file list box, the directory list box, the drive combo box and
// the directory tree, with the drive and folder routines they share.
#pragma once

#include "controls/CtlDirectoryListBox.h"
#include "controls/CtlDirectoryTree.h"
#include "controls/CtlDriveComboBox.h"
#include "controls/CtlFileListBox.h"
#include "controls/CtlFolders.h"
