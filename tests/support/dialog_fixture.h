// An interface file with one window of every kind of control the dialog
// tests reach, written into a resources folder as "<name>.ui".
#pragma once

#include <cstdio>
#include <string>

namespace test {

// Item 1: a field (the tests give it 3 characters), item 2 the next field,
// item 3 a field of 4, item 4 a check box, item 5 a pop-up menu of three,
// item 6 a label, item 7 a text view, item 8 a drawing pane, item 10 the OK
// button; a Cancel and a "help" button without numbers.
inline const char* DialogInterfaceText() {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<interface>
  <requires lib="gtk+" version="3.20"/>
  <object class="GtkWindow" id="Other">
    <property name="title">Other</property>
  </object>
  <object class="GtkWindow" id="Prompt">
    <property name="title">Prompt</property>
    <property name="can-focus">False</property>
    <child>
      <object class="GtkBox" id="box">
        <property name="visible">True</property>
        <property name="orientation">vertical</property>
        <child>
          <object class="GtkEntry" id="Item-1">
            <property name="visible">True</property>
            <property name="can-focus">True</property>
          </object>
        </child>
        <child>
          <object class="GtkEntry" id="Item-2">
            <property name="visible">True</property>
            <property name="can-focus">True</property>
          </object>
        </child>
        <child>
          <object class="GtkEntry" id="Item-3">
            <property name="visible">True</property>
            <property name="can-focus">True</property>
          </object>
        </child>
        <child>
          <object class="GtkCheckButton" id="Item-4">
            <property name="label">Sound</property>
            <property name="visible">True</property>
            <property name="active">True</property>
          </object>
        </child>
        <child>
          <object class="GtkComboBoxText" id="Item-5">
            <property name="visible">True</property>
            <property name="active">1</property>
            <items>
              <item>Easy</item>
              <item>Normal</item>
              <item>Hard</item>
            </items>
          </object>
        </child>
        <child>
          <object class="GtkLabel" id="Item-6">
            <property name="visible">True</property>
            <property name="label">Your name:</property>
          </object>
        </child>
        <child>
          <object class="GtkTextView" id="Item-7">
            <property name="visible">True</property>
          </object>
        </child>
        <child>
          <object class="GtkDrawingArea" id="Item-8">
            <property name="visible">True</property>
            <property name="width-request">40</property>
            <property name="height-request">20</property>
          </object>
        </child>
        <child>
          <object class="GtkButton" id="Item-10">
            <property name="label">OK</property>
            <property name="name">Command-ok</property>
            <property name="visible">True</property>
          </object>
        </child>
        <child>
          <object class="GtkButton" id="cancel">
            <property name="label">Cancel</property>
            <property name="name">Command-not!</property>
            <property name="visible">True</property>
          </object>
        </child>
        <child>
          <object class="GtkButton" id="help">
            <property name="label">Help</property>
            <property name="name">Command-help</property>
            <property name="visible">True</property>
          </object>
        </child>
      </object>
    </child>
  </object>
</interface>
)";
}

inline bool WriteDialogInterface(const std::string& resources, const std::string& name) {
    FILE* f = fopen((resources + "/" + name + ".ui").c_str(), "wb");
    if (!f) return false;
    fputs(DialogInterfaceText(), f);
    return fclose(f) == 0;
}

}  // namespace test
