// XmlPathType: where XmlExtend::GetXmlNodeList takes its document from.
#pragma once

enum class XmlPathType {
  Resources = 0,  // built-in text asset "Xml/" + path
  Content = 1,    // the path argument is the XML text itself
  Local = 2,      // file <data folder>/<path>.xml
};
